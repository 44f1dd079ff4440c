#include "PuzzleGame.h"

#include "data/GlobalBoolSystem.h"
#include "level/BagSystem.h"
#include "ui/puzzles/UIFormPuzzleWindows.h"
#include "ui/screens/UIEndGameCountdownState.h"

using Kestrel::UI::UIFormPuzzleWindows;

namespace {

class WindowPuzzleTest : public PuzzleGame {
protected:
    void SetUp() override {
        PuzzleGame::SetUp();
        window = OpenFromRoom<UIFormPuzzleWindows>("窗户");
        ASSERT_NE(window, nullptr);
        flash = window->keyPickedGroupCanvas.Get();
        ASSERT_NE(flash, nullptr);
    }

    // The overlay's alpha `seconds` after a flash started between two frames.
    float AlphaAfter(double seconds) {
        window->PlayKeyPickedEffect();
        host->Step(seconds);
        return flash->alpha;
    }

    UIFormPuzzleWindows* window = nullptr;
    Platform::CanvasGroup* flash = nullptr;
};

TEST_F(WindowPuzzleTest, TakingTheKeyFlashesTheOverlaySetsTheFlagAndStartsTheCountdown) {
    const auto* countdown = Find<Kestrel::UI::UIEndGameCountdownState>("卧室/UIEndGameCountdown");
    ASSERT_NE(countdown, nullptr);
    EXPECT_FALSE(countdown->IsRunning());
    EXPECT_EQ(flash->alpha, 0);
    Tap("钥匙");
    EXPECT_EQ(Kestrel::BagSystem::Items(), std::vector<std::string>{"钥匙"});
    EXPECT_TRUE(Kestrel::GlobalBoolSystem::Get("拿到钥匙"));
    EXPECT_TRUE(countdown->IsRunning());
    EXPECT_EQ(completed, std::vector<std::string>{"窗户"});
    EXPECT_FALSE(IsActive("窗户特写/钥匙"));
    host->Step();
    EXPECT_GT(flash->alpha, 0);
    EXPECT_FALSE(flash->blocksRaycasts) << "taps pass through to the window";
}

TEST_F(WindowPuzzleTest, TheFlashFollowsItsCurveScaledAndClamped) {
    struct Case {
        float scale;
        double seconds;
        float alpha;
    };
    for (const Case& c : {Case{1, 0.175, 0.5f}, Case{1, 0.35, 1}, Case{1, 1, 0}, Case{0.5f, 0.35, 0.5f},
                          Case{0.5f, 0.175, 0.25f}, Case{2, 0.35, 1}}) {
        SCOPED_TRACE(std::to_string(c.scale) + " at " + std::to_string(c.seconds) + " s");
        window->keyPickedAlphaScale = c.scale;
        EXPECT_NEAR(AlphaAfter(c.seconds), c.alpha, 1e-4);
    }
    EXPECT_EQ(window->keyPickedAlphaScale, 1) << "kept within 0..1";
}

TEST_F(WindowPuzzleTest, ANegativeDurationSetsTheCurvesEndAtOnceAndACurveWithoutKeysEndsAtFull) {
    window->keyPickedAlphaDuration = -3;
    flash->alpha = 0.7f;
    window->PlayKeyPickedEffect();
    EXPECT_EQ(window->keyPickedAlphaDuration, 0);
    EXPECT_EQ(flash->alpha, 0) << "the default curve ends at 0";
    window->keyPickedAlphaCurve = {};
    window->keyPickedAlphaScale = 0.8f;
    window->PlayKeyPickedEffect();
    EXPECT_FLOAT_EQ(flash->alpha, 0.8f);
}

TEST_F(WindowPuzzleTest, ANewPickRestartsTheFlashAndReopeningHidesIt) {
    EXPECT_NEAR(AlphaAfter(0.35), 1, 1e-4);
    window->PlayKeyPickedEffect();
    EXPECT_EQ(flash->alpha, 0);
    host->Step(0.175);
    EXPECT_NEAR(flash->alpha, 0.5f, 1e-4);
    Tap("UIFormPuzzleWindows/Main/返回");
    const float atClose = flash->alpha;
    EXPECT_GT(atClose, 0.5f);
    host->Step(0.2);
    EXPECT_EQ(flash->alpha, atClose) << "closing stops the flash where it is";
    ASSERT_EQ(OpenFromRoom<UIFormPuzzleWindows>("窗户"), window);
    EXPECT_EQ(flash->alpha, 0);
    host->Step(0.2);
    EXPECT_EQ(flash->alpha, 0) << "and it does not go on";
}

} // namespace
