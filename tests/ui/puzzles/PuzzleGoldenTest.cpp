#include "PuzzleGame.h"

#include "data/GlobalBoolSystem.h"

#include "testkit/Golden.h"
#include "ui/UIFormPuzzleBase.h"
#include "ui/puzzles/UIFormPuzzlePasswordDoor.h"

// Golden pictures of the five close-ups as the bedroom opens them, at half the reference size,
// in tests/fixtures/golden/puzzles/ (refreshed as testkit/Golden.h says).

namespace {

constexpr int width = 540;
constexpr int height = 960;

class PuzzleGoldenTest : public PuzzleGame {
protected:
    void SetUp() override {
        PuzzleGame::SetUp();
        Platform::Screen::SetSize(width, height);
        host->Step();
    }

    // After `settle` seconds of one frame, so that fades and typing stand still at that moment.
    void ExpectGolden(const std::string& name, double settle = 0.5) {
        host->Step(settle);
        EXPECT_TRUE(Testkit::FrameMatchesGolden(*host, width, height, "puzzles/" + name));
    }
};

TEST_F(PuzzleGoldenTest, TheDoorWithThreeDigitsTyped) {
    ASSERT_NE(OpenFromRoom<Kestrel::UI::UIFormPuzzlePasswordDoor>("门"), nullptr);
    for (const char* key : {"按键7", "按键5", "按键9"})
        Tap(key);
    ExpectGolden("door_three_digits");
}

TEST_F(PuzzleGoldenTest, TheDoorLitRedByAWrongCode) {
    ASSERT_NE(OpenFromRoom<Kestrel::UI::UIFormPuzzlePasswordDoor>("门"), nullptr);
    for (const char* key : {"按键1", "按键2", "按键3", "按键4"})
        Tap(key);
    ExpectGolden("door_wrong_code", 0.1);
}

TEST_F(PuzzleGoldenTest, TheDoorWithAKeyHeldDown) {
    ASSERT_NE(OpenFromRoom<Kestrel::UI::UIFormPuzzlePasswordDoor>("门"), nullptr);
    Platform::Vector2 key;
    ASSERT_TRUE(host->CenterOf("按键5", key));
    host->UI().Events().QueuePointerDown(key);
    host->Step();
    ExpectGolden("door_key_held", 0.2);
    host->UI().Events().QueuePointerUp(key);
    host->Step();
}

TEST_F(PuzzleGoldenTest, TheWindowWithTheKey) {
    ASSERT_NE(OpenFromRoom<Kestrel::UI::UIFormPuzzleBase>("窗户"), nullptr);
    ExpectGolden("window");
}

TEST_F(PuzzleGoldenTest, TheDeskWithTheUnlockedDrawerOpenOnTheNote) {
    Kestrel::LevelSystem::Instance()->SetItemUseState("卧室_书桌_抽屉2_钥匙", true);
    ASSERT_NE(OpenFromRoom<Kestrel::UI::UIFormPuzzleBase>("书桌"), nullptr);
    Tap("抽屉2");
    ExpectGolden("desk_drawer_open");
}

TEST_F(PuzzleGoldenTest, TheBedWithThePhoto) {
    ASSERT_NE(OpenFromRoom<Kestrel::UI::UIFormPuzzleBase>("床"), nullptr);
    ExpectGolden("bed");
}

TEST_F(PuzzleGoldenTest, TheFloorWithTheDiaryPage) {
    Kestrel::GlobalBoolSystem::Set("台灯亮", true);
    ASSERT_NE(OpenFromRoom<Kestrel::UI::UIFormPuzzleBase>("地板"), nullptr);
    ExpectGolden("floor");
}

} // namespace
