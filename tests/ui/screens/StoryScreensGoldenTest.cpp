#include "StoryScreenTest.h"

#include "testkit/Golden.h"
#include "ui/UISystem.h"
#include "ui/screens/UIFormEye.h"
#include "ui/screens/UIFormEyeVignette.h"
#include "ui/screens/UIFormPlot.h"

// Golden pictures of the story screens over the bedroom, at half the reference size, in
// tests/fixtures/golden/screens/ (refreshed as testkit/Golden.h says).

namespace {

using namespace Kestrel::UI;

constexpr int width = 540;
constexpr int height = 960;

class StoryScreensGoldenTest : public StoryScreenTest {
protected:
    void SetUp() override {
        StoryScreenTest::SetUp();
        Platform::Screen::SetSize(width, height);
        host->Step();
    }

    void ExpectGolden(const std::string& name) {
        EXPECT_TRUE(Testkit::FrameMatchesGolden(*host, width, height, "screens/" + name));
    }
};

// The first line of the key's story, seven of its fifteen characters typed.
TEST_F(StoryScreensGoldenTest, APlotLineHalfTyped) {
    UIFormPlot* plot = UISystem::GetUIForm<UIFormPlot>(UICSLayer::LayerFloating);
    ASSERT_NE(plot, nullptr);
    plot->Play("钥匙的来历");
    host->Step(0.6);
    ASSERT_EQ(plot->activeItems.size(), 1u);
    ASSERT_EQ(plot->activeItems[0]->Text->VisibleText(), "这把钥匙……我");
    ExpectGolden("plot_half_typed");
}

TEST_F(StoryScreensGoldenTest, TheEyesAThirdOpen) {
    UIFormEye* eye = UIFormEye::CreateFromUISystem();
    ASSERT_NE(eye, nullptr);
    eye->SetOpenAmountRaw(0.3f);
    host->Step();
    ExpectGolden("eye_open_0_3");
}

TEST_F(StoryScreensGoldenTest, TheRedFlashAtItsPeak) {
    UIFormEyeVignette* vignette = UIFormEyeVignette::PlayRedFlashFromUISystem();
    ASSERT_NE(vignette, nullptr);
    host->Step(0.042);
    ASSERT_NEAR(vignette->flashImage->color.a, 0.65f, 1e-4);
    ExpectGolden("vignette_peak");
}

} // namespace
