#include "StoryGame.h"

#include "core/GameSystem.h"
#include "ui/UIControlSystem.h"
#include "ui/UISystem.h"

#include <gtest/gtest.h>

#include <string>

using Kestrel::GameSystem;
using Kestrel::UI::UICSLayer;
using Kestrel::UI::UISystem;
using Platform::BehaviorTree::Status;

namespace {

class GameStateNodesTest : public StoryGame {
protected:
    // How many of the four game layers show: all or none, as they go together.
    static int ShownGameLayers() {
        int shown = 0;
        for (UICSLayer layer : {UICSLayer::LayerFloatingBefore, UICSLayer::LayerPlayerBefore,
                                UICSLayer::LayerPlayer, UICSLayer::LayerPlayerEnd})
            shown += UISystem::CS()->LayerRoot(layer)->ActiveSelf() ? 1 : 0;
        return shown;
    }
};

TEST_F(GameStateNodesTest, StartingTheGameRunsTheClockAndShowsTheGameLayers) {
    ASSERT_EQ(ShownGameLayers(), 0) << "the game layers wait for a game";
    EXPECT_FALSE(UISystem::CS()->IsRoomInputHeld()) << "a room opened alone takes taps at once";
    EXPECT_EQ(RunOneTick("<SetGameStartState/>"), Status::Success);
    EXPECT_TRUE(GameSystem::IscGameStart);
    EXPECT_EQ(ShownGameLayers(), 4);
    const float tick = GameSystem::GameVSIndex();
    host->Advance(0.1, 0.02);
    EXPECT_GT(GameSystem::GameVSIndex(), tick);
}

TEST_F(GameStateNodesTest, StartStateFalseStopsTheGameAndHidesTheGameLayers) {
    GameSystem::StartGame();
    UISystem::CS()->SetLayerGame(true);
    EXPECT_EQ(RunOneTick(R"(<SetGameStartState isStarted="false"/>)"), Status::Success);
    EXPECT_FALSE(GameSystem::IscGameStart);
    EXPECT_EQ(ShownGameLayers(), 0);
}

TEST_F(GameStateNodesTest, LayersAreLeftAloneWhenTheNodeIsToldSo) {
    EXPECT_EQ(RunOneTick(R"(<SetGameStartState setLayerGame="false"/>)"), Status::Success);
    EXPECT_TRUE(GameSystem::IscGameStart);
    EXPECT_EQ(ShownGameLayers(), 0);

    UISystem::CS()->SetLayerGame(true);
    EXPECT_EQ(RunOneTick(R"(<SetGameStoryPauseState hideGameLayer="false"/>)"), Status::Success);
    EXPECT_FALSE(GameSystem::IscGameStart);
    EXPECT_EQ(ShownGameLayers(), 4);
}

TEST_F(GameStateNodesTest, AStoryPauseStopsTheGameAndHidesTheGameLayersButCanKeepTheGameRunning) {
    GameSystem::StartGame();
    UISystem::CS()->SetLayerGame(true);
    EXPECT_EQ(RunOneTick("<SetGameStoryPauseState/>"), Status::Success);
    EXPECT_FALSE(GameSystem::IscGameStart);
    EXPECT_EQ(ShownGameLayers(), 0);
    EXPECT_TRUE(UISystem::CS()->IsRoomInputHeld()) << "taps stay off the room while the story tells";
    EXPECT_EQ(RunOneTick("<SetGameStartState/>"), Status::Success);
    EXPECT_FALSE(UISystem::CS()->IsRoomInputHeld()) << "the room is handed back";

    GameSystem::StartGame();
    UISystem::CS()->SetLayerGame(true);
    EXPECT_EQ(RunOneTick(R"(<SetGameStoryPauseState stopGame="false"/>)"), Status::Success);
    EXPECT_TRUE(GameSystem::IscGameStart);
    EXPECT_EQ(ShownGameLayers(), 0);
}

TEST_F(GameStateNodesTest, PendingChoicesAreDroppedOnlyWhenAsked) {
    int closes = 0;
    UISystem::AddCallClose([&] { ++closes; });
    UISystem::AddCallSelect([] {});
    EXPECT_EQ(RunOneTick("<SetGameStartState/>"), Status::Success);
    EXPECT_TRUE(UISystem::IsEvent());

    EXPECT_EQ(RunOneTick(R"(<SetGameStoryPauseState clearPendingUIEvents="true"/>)"), Status::Success);
    EXPECT_FALSE(UISystem::IsEvent());
    EXPECT_EQ(UISystem::EventSelectCount(), 0);
    UISystem::RunEventClose();
    EXPECT_EQ(closes, 0) << "the dropped callback never runs";
}

class GameStateNodesWithoutSystemsTest : public StoryWithoutGame {};

TEST_F(GameStateNodesWithoutSystemsTest, MissingSystemsAreWarnedAndFailOrSucceedAsTheNodeIsTold) {
    const std::string gameMissing = "行为树切换游戏状态失败：GameSystem 未初始化。";
    const std::string uiMissing = "行为树切换游戏 UI 层失败：UISystem 或 UIControlSystem 未初始化。";
    struct Case {
        std::string node;
        Status status;
        std::string warning;
    };
    const Case cases[] = {
        {"<SetGameStartState/>", Status::Failure, gameMissing},
        {R"(<SetGameStartState failWhenGameSystemMissing="false"/>)", Status::Success, uiMissing},
        {R"(<SetGameStartState failWhenGameSystemMissing="false" failWhenUISystemMissing="true"/>)",
         Status::Failure, uiMissing},
        {"<SetGameStoryPauseState/>", Status::Failure, gameMissing},
        {R"(<SetGameStoryPauseState stopGame="false" failWhenUISystemMissing="true"/>)", Status::Failure,
         uiMissing},
        {R"(<SetGameStoryPauseState stopGame="false" hideGameLayer="false" clearPendingUIEvents="true"/>)",
         Status::Success, ""},
    };
    for (const Case& c : cases) {
        log.Clear();
        EXPECT_EQ(Tick(c.node), c.status) << c.node;
        if (c.warning.empty())
            EXPECT_TRUE(log.Entries().empty()) << c.node;
        else
            EXPECT_TRUE(Warned(c.warning)) << c.node;
    }
    EXPECT_FALSE(GameSystem::IscGameStart);
}

} // namespace
