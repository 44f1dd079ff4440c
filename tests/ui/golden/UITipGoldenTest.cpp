#include "../UIGame.h"
#include "testkit/Golden.h"

#include "platform/content/ScreenRegistry.h"
#include "platform/tools/GoldenImage.h"

// Golden pictures of the two tips as `kestrel --open UI/Tip/UITip` shows them, on a third of the
// reference screen. After an intended change of the templates or their sprites, refresh them with
//   KESTREL_UPDATE_GOLDENS=1 ctest --preset debug -R ui_golden
// and review tests/fixtures/golden/ui/ before committing.

namespace {

constexpr int width = 360;
constexpr int height = 640;

class UITipGoldenTest : public UIGame {
protected:
    void SetUp() override {
        Start();
        Platform::Screen::SetSize(width, height);
    }

    void ExpectGolden(const std::string& screen, const std::string& name) {
        const Platform::Result<> opened = Platform::ScreenRegistry::Open(screen);
        ASSERT_TRUE(opened) << opened.error();
        host->Step();
        EXPECT_TRUE(Testkit::FrameMatchesGolden(*host, width, height, "ui/" + name));
        EXPECT_FALSE(log.Contains("", Platform::LogLevel::Warning));
        EXPECT_FALSE(log.Contains("", Platform::LogLevel::Error));
    }
};

TEST_F(UITipGoldenTest, TheTextTip) {
    ExpectGolden("UI/Tip/UITip", "tip");
}

TEST_F(UITipGoldenTest, TheImageTip) {
    ExpectGolden("UI/Tip/UITipImage", "tip_image");
}

} // namespace
