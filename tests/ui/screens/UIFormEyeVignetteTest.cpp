#include "StoryScreenTest.h"

#include "platform/ui/Image.h"
#include "ui/UISystem.h"
#include "ui/screens/UIFormEyeVignette.h"

#include <string>

using Kestrel::UI::UIFormEyeVignette;

namespace {

class VignetteTest : public StoryScreenTest {
protected:
    // The tint's alpha as drawn: 0 when its image is off.
    static float ShownAlpha(const UIFormEyeVignette* vignette) {
        const Platform::Image* image = vignette->flashImage.Get();
        return image && image->Enabled() ? image->color.a : 0;
    }
};

TEST_F(VignetteTest, TheDefaultRedFlashPeaksEarlyAndFadesOutWithinItsDuration) {
    int completed = 0;
    UIFormEyeVignette* vignette = UIFormEyeVignette::PlayRedFlashFromUISystem(-1, Count(completed));
    ASSERT_NE(vignette, nullptr);
    EXPECT_EQ(ShownAlpha(vignette), 0) << "the flash starts from nothing: its image is off";
    struct Case {
        double seconds; // since the flash began
        float alpha;
    };
    double seconds = 0;
    for (const Case c :
         {Case{0.021, 0.65f * 0.5f}, Case{0.042, 0.65f}, Case{0.196, 0.65f * 0.5f}, Case{0.345, 0}}) {
        host->Step(c.seconds - seconds);
        seconds = c.seconds;
        SCOPED_TRACE(std::to_string(seconds) + " s");
        EXPECT_NEAR(ShownAlpha(vignette), c.alpha, 2e-3);
    }
    const Platform::Color shown = vignette->flashImage->color;
    EXPECT_FLOAT_EQ(shown.r, 1);
    EXPECT_FLOAT_EQ(shown.g, 0.04f);
    EXPECT_FALSE(vignette->flashImage->Enabled()) << "an alpha of 0.001 or less is not drawn";
    EXPECT_EQ(completed, 0);
    host->Step(0.005);
    EXPECT_EQ(completed, 1) << "0.35 s by default";
    EXPECT_EQ(ShownAlpha(vignette), 0);
    EXPECT_FALSE(vignette->gameObject()->ActiveInHierarchy()) << "back in the pool";
    EXPECT_EQ(Played().back(), "Audio/闪红");
}

TEST_F(VignetteTest, TheFlashPeakIsTheAlphaAskedForWithinZeroAndOneElseMaxAlpha) {
    struct Case {
        float alpha;
        float maxAlpha;
        float peak;
    };
    for (const Case c : {Case{1.0f, 0.65f, 1.0f}, Case{2.0f, 0.65f, 1.0f}, Case{-1, 0.65f, 0.65f},
                         Case{-1, 1.5f, 1.0f}, Case{0.3f, 0.65f, 0.3f}}) {
        SCOPED_TRACE("alpha " + std::to_string(c.alpha) + ", maxAlpha " + std::to_string(c.maxAlpha));
        UIFormEyeVignette* vignette = UIFormEyeVignette::CreateFromUISystem();
        vignette->maxAlpha = c.maxAlpha;
        vignette->PlayRedFlash(0.5f, c.alpha);
        host->Step(0.06);
        EXPECT_NEAR(ShownAlpha(vignette), c.peak, 1e-4);
        EXPECT_NEAR(vignette->Intensity(), 1, 1e-4);
        host->Step(0.5);
        EXPECT_FALSE(vignette->gameObject()->ActiveInHierarchy());
        vignette->maxAlpha = 0.65f;
    }
}

TEST_F(VignetteTest, ASecondFlashRestartsAndTheFirstCallbackNeverRuns) {
    int first = 0, second = 0;
    UIFormEyeVignette* vignette = UIFormEyeVignette::CreateFromUISystem();
    vignette->PlayRedFlash(0.5f, 1, Count(first));
    host->Step(0.3);
    vignette->PlayRedFlash(0.5f, 1, Count(second));
    host->Step(0.06);
    EXPECT_NEAR(ShownAlpha(vignette), 1, 1e-4) << "from the start of the envelope again";
    host->Step(0.45);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(VignetteTest, TheSteadyTintFollowsTheIntensityAndFadesLinearlyWithoutClosing) {
    UIFormEyeVignette* vignette = UIFormEyeVignette::CreateFromUISystem();
    struct Case {
        float intensity;
        float alpha;
    };
    for (const Case c : {Case{1, 0.65f}, Case{2, 0.65f}, Case{0.5f, 0.325f}, Case{-1, 0}}) {
        vignette->SetIntensity(c.intensity);
        EXPECT_FLOAT_EQ(ShownAlpha(vignette), c.alpha) << "intensity " << c.intensity;
    }
    EXPECT_FALSE(vignette->flashImage->Enabled());

    int faded = 0;
    vignette->FadeTo(0.5f, 0, Count(faded));
    EXPECT_EQ(faded, 1) << "within the call";
    EXPECT_FLOAT_EQ(vignette->Intensity(), 0.5f);
    EXPECT_TRUE(vignette->gameObject()->ActiveInHierarchy()) << "a fade never closes";

    vignette->FadeTo(1, 1, Count(faded));
    host->Step(0.25);
    EXPECT_FLOAT_EQ(vignette->Intensity(), 0.625f);
    host->Step(0.75);
    EXPECT_EQ(faded, 2);
    EXPECT_FLOAT_EQ(ShownAlpha(vignette), 0.65f);
    EXPECT_TRUE(vignette->gameObject()->ActiveInHierarchy());

    vignette->OnClose();
    EXPECT_EQ(UIFormEyeVignette::CreateFromUISystem(), vignette);
    EXPECT_EQ(vignette->Intensity(), 0) << "a reused vignette starts clear";
}

TEST_F(VignetteTest, ShownFromTheUISystemItFadesInFromNothing) {
    int shown = 0;
    UIFormEyeVignette* vignette =
        UIFormEyeVignette::ShowFromUISystem(1, 0.5f, Kestrel::UI::UICSLayer::LayerCursor, Count(shown));
    EXPECT_EQ(vignette->Intensity(), 0);
    host->Step(0.25);
    EXPECT_FLOAT_EQ(vignette->Intensity(), 0.5f);
    host->Step(0.25);
    EXPECT_EQ(shown, 1);
    vignette = UIFormEyeVignette::ShowFromUISystem(0.4f);
    EXPECT_FLOAT_EQ(ShownAlpha(vignette), 0.4f * 0.65f) << "without a duration at once";
}

TEST_F(VignetteTest, EvenAtFullStrengthTheTintTakesNoTap) {
    UIFormEyeVignette* vignette = UIFormEyeVignette::CreateFromUISystem();
    vignette->maxAlpha = 1;
    vignette->SetIntensity(1);
    vignette->OnShow();
    host->Step();
    ASSERT_EQ(ShownAlpha(vignette), 1);
    Tap("门");
    host->Step();
    EXPECT_EQ(Outlined(), std::vector<std::string>{"UI/Sprite/门"});
}

class BareVignetteTest : public StoryScreenTest {
protected:
    BareVignetteTest() : StoryScreenTest(Testkit::FixturePath("story_screens_bare")) {}
};

// The fixture's vignette has no "MaskImage" and a flash curve without keys.
TEST_F(BareVignetteTest, AMissingTintImageIsMadeAndACurveWithoutKeysFlashesAlongAHalfSine) {
    UIFormEyeVignette* vignette = UIFormEyeVignette::CreateFromUISystem();
    ASSERT_NE(vignette, nullptr);
    ASSERT_TRUE(vignette->flashImage);
    EXPECT_EQ(vignette->flashImage->gameObject()->Name(), "MaskImage");
    EXPECT_EQ(vignette->flashImage->gameObject()->SiblingIndex(), 0);
    EXPECT_EQ(Platform::RectTransform::Of(vignette->flashImage->gameObject())->WorldRect(),
              (Platform::Rect{0, 0, 1080, 1920}));
    vignette->PlayRedFlash(1, 1);
    host->Step(0.25);
    EXPECT_NEAR(vignette->flashImage->color.a, 0.70711f, 1e-4);
    host->Step(0.25);
    EXPECT_NEAR(vignette->flashImage->color.a, 1, 1e-4) << "the peak at half the duration";
}

} // namespace
