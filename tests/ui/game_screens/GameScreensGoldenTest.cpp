#include "ui/game_screens/ScreensTest.h"

#include "game/ComposeGame.h"
#include "level/BagSystem.h"
#include "platform/ui/Screen.h"
#include "testkit/Golden.h"
#include "ui/screens/UIFormEndGame.h"

// Golden pictures of the game's screens as a player sees them, drawn at a third of the
// reference screen, in tests/fixtures/golden/game_screens/ (refreshed as testkit/Golden.h says).

namespace {

constexpr int width = 360;
constexpr int height = 640;

class GameScreensGoldenTest : public ScreensTest {
protected:
    void SetUp() override {
        Platform::Screen::SetSize(width, height);
        ScreensTest::SetUp();
    }

    void ExpectGolden(const std::string& name) {
        host->Step();
        EXPECT_TRUE(Testkit::FrameMatchesGolden(*host, width, height, "game_screens/" + name));
    }
};

TEST_F(GameScreensGoldenTest, TheStartMenu) {
    Kestrel::OpenStartMenu();
    ExpectGolden("start_menu");
}

TEST_F(GameScreensGoldenTest, TheBagWithTwoItemsOverTheBedroom) {
    AddNoteRecord();
    OpenBag();
    ASSERT_TRUE(Kestrel::BagSystem::AddItem("钥匙"));
    ASSERT_TRUE(Kestrel::BagSystem::AddItem("纸条"));
    ExpectGolden("bag_two_items");
}

TEST_F(GameScreensGoldenTest, TheVictoryAndFailureScreensAfterTheirFade) {
    using Kestrel::UI::UIFormEndGameLoss;
    using Kestrel::UI::UIFormEndGameResult;
    struct Shown {
        UIFormEndGameResult result;
        const char* reason;
        UIFormEndGameLoss loss;
        const char* name;
    };
    // The failures as the countdown and the door's third wrong code end the game.
    for (const Shown& shown :
         {Shown{UIFormEndGameResult::Victory, "", UIFormEndGameLoss::TimeOut, "victory"},
          Shown{UIFormEndGameResult::Failure, "时间到了", UIFormEndGameLoss::TimeOut, "failure"},
          Shown{UIFormEndGameResult::Failure, "门再也打不开了", UIFormEndGameLoss::WrongCode,
                "failure_wrong_code"}}) {
        SCOPED_TRACE(shown.name);
        Kestrel::UI::UIFormEndGame* screen = Kestrel::UI::UIFormEndGame::ShowFromUISystem(
            shown.result, Kestrel::UI::UICSLayer::LayerCursor, shown.reason, shown.loss);
        ASSERT_NE(screen, nullptr);
        // After the fade and the guard that keeps the restart button from a tap at once.
        host->Advance(4);
        ExpectGolden(shown.name);
        screen->OnClose();
    }
}

} // namespace
