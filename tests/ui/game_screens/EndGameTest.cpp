#include "ui/game_screens/ScreensTest.h"

#include "core/SceneSystem.h"
#include "level/BagSystem.h"
#include "platform/content/SceneLoader.h"
#include "platform/runtime/Time.h"
#include "ui/screens/UIEndGameCountdownState.h"
#include "ui/screens/UIFormEndGame.h"

#include <algorithm>

using Kestrel::BagSystem;
using Kestrel::UI::UIFormEndGame;
using Kestrel::UI::UIFormEndGameResult;

namespace {

class EndGameTest : public ScreensTest {
protected:
    int LogCount(std::string_view text) const {
        const std::vector<Platform::LogEntry> entries = log.Entries();
        return static_cast<int>(
            std::count_if(entries.begin(), entries.end(), [&](const Platform::LogEntry& e) {
                return e.message.find(text) != std::string::npos;
            }));
    }

    bool Played(std::string_view clip) const {
        const std::vector<std::string> clips = ScreensTest::Played();
        return std::find(clips.begin(), clips.end(), clip) != clips.end();
    }
};

TEST_F(EndGameTest, TheResultShowsOnlyAfterTheFadeOverTheBlockedGame) {
    Kestrel::UI::UIFormBag* bag = OpenBag();
    UIFormEndGame* screen = UIFormEndGame::ShowFailureFromUISystem();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(bag->gameObject()->ActiveSelf()) << "the bag goes when the result screen comes";
    host->Advance(2.9);
    EXPECT_FALSE(screen->FailureRoot->ActiveSelf());
    EXPECT_FALSE(screen->VictoryRoot->ActiveSelf());
    EXPECT_FALSE(Shows("重新开始"));
    EXPECT_GT(screen->GroupCanvas->alpha, 0.9f);
    EXPECT_LT(screen->GroupCanvas->alpha, 1.0f);
    EXPECT_FALSE(Played("Audio/失败结局"));
    host->TapAt({200, 1000});
    EXPECT_TRUE(interactions.empty()) << "the door below takes no tap";

    host->Advance(0.2);
    EXPECT_TRUE(screen->FailureRoot->ActiveSelf());
    EXPECT_FALSE(screen->VictoryRoot->ActiveSelf());
    EXPECT_TRUE(Shows("你没能逃出去")) << "without a reason, the screen's own words";
    EXPECT_TRUE(Shows("重新开始"));
    EXPECT_TRUE(Played("Audio/失败结局"));
    EXPECT_FALSE(screen->ButtonRestart.front()->IsInteractable())
        << "a tap in the moment the result shows was meant for the screen before";
    host->Advance(0.6);
    EXPECT_TRUE(screen->ButtonRestart.front()->IsInteractable());
}

TEST_F(EndGameTest, AFailureShowsItsLossAndSaysItsReasonAndTheNextShowOfThePooledScreenForgetsThem) {
    UIFormEndGame* screen =
        UIFormEndGame::ShowFromUISystem(UIFormEndGameResult::Failure, Kestrel::UI::UICSLayer::LayerCursor,
                                        " 门再也打不开了 ", Kestrel::UI::UIFormEndGameLoss::WrongCode);
    ASSERT_NE(screen, nullptr);
    host->Advance(3.1);
    EXPECT_TRUE(Shows("门再也打不开了"));
    EXPECT_FALSE(Shows("你没能逃出去"));
    EXPECT_EQ(screen->Loss, Kestrel::UI::UIFormEndGameLoss::WrongCode);
    EXPECT_TRUE(screen->WrongCodeRoot->ActiveInHierarchy()) << "the locked door's picture";
    EXPECT_FALSE(screen->TimeOutRoot->ActiveInHierarchy());
    screen->OnClose();
    host->Step();

    ASSERT_EQ(UIFormEndGame::ShowFailureFromUISystem(), screen) << "the pooled screen again";
    host->Advance(3.1);
    EXPECT_TRUE(Shows("你没能逃出去"));
    EXPECT_FALSE(Shows("门再也打不开了"));
    EXPECT_TRUE(screen->TimeOutRoot->ActiveInHierarchy()) << "the stopped clock's picture";
    EXPECT_FALSE(screen->WrongCodeRoot->ActiveInHierarchy());
}

TEST_F(EndGameTest, WithoutAFadeTheVictoryShowsAtOnce) {
    UIFormEndGame* screen = UIFormEndGame::ShowVictoryFromUISystem();
    ASSERT_NE(screen, nullptr);
    screen->FadeTime = 0;
    screen->Play();
    EXPECT_TRUE(screen->VictoryRoot->ActiveSelf());
    EXPECT_FALSE(screen->FailureRoot->ActiveSelf());
    EXPECT_FLOAT_EQ(screen->GroupCanvas->alpha, 1);
    host->Step();
    EXPECT_TRUE(Shows("你逃出了房间"));
    EXPECT_TRUE(Played("Audio/胜利"));
}

TEST_F(EndGameTest, RestartingAfterTheCountdownRanOutIsANewGameAtFullSpeed) {
    ASSERT_TRUE(BagSystem::AddItem("钥匙"));
    std::string error;
    Platform::GameObject* room = Platform::ObjectQuery::FindOne("卧室", Platform::IncludeInactive::No, error);
    Platform::Resources::Instantiate("UI/UIEndGameCountdown", room)
        ->GetComponent<Kestrel::UI::UIEndGameCountdownState>()
        ->CompleteStateNow();
    ASSERT_DOUBLE_EQ(Platform::Time::TimeScale(), 0);
    // The fade and the short guard after it run while the game is paused.
    host->Advance(3.7);
    ASSERT_TRUE(Shows("重新开始"));

    const Platform::Ref<Platform::GameObject> before(room);
    ASSERT_TRUE(Tap("ButtonRestart"));
    EXPECT_DOUBLE_EQ(Platform::Time::TimeScale(), 1) << "before the scene loads";
    EXPECT_TRUE(BagSystem::Items().empty());
    ASSERT_TRUE(RunUntil([] { return !Kestrel::SceneSystem::Instance()->isLoading; }));
    EXPECT_EQ(Platform::SceneLoader::ActiveSceneName(), "Scenes/Main");
    Platform::GameObject* reloaded =
        Platform::ObjectQuery::FindOne("卧室", Platform::IncludeInactive::No, error);
    ASSERT_NE(reloaded, nullptr) << error;
    EXPECT_FALSE(before) << "a fresh room in place of the old one";
    EXPECT_EQ(Platform::ObjectQuery::FindActiveInDrawingOrder("UIFormEndGame").size(), 0u);
    EXPECT_EQ(LogCount("SceneSystem.LoadBefor"), 1);
    EXPECT_TRUE(issues.Issues().empty());
}

TEST_F(EndGameTest, RepeatedRestartsActOnce) {
    UIFormEndGame* screen = UIFormEndGame::ShowFailureFromUISystem();
    ASSERT_NE(screen, nullptr);
    screen->RestartGame();
    screen->RestartGame();
    ASSERT_TRUE(RunUntil([] { return !Kestrel::SceneSystem::Instance()->isLoading; }));
    EXPECT_EQ(LogCount("SceneSystem.LoadBefor"), 1);
}

TEST_F(EndGameTest, OnTheLoadingSceneARestartLoadsItDirectly) {
    ASSERT_TRUE(Platform::SceneLoader::LoadScene(Kestrel::SceneSystem::LoadingSceneName));
    host->Step();
    ASSERT_EQ(Platform::SceneLoader::ActiveSceneName(), "Scenes/Load");
    Platform::GameObject* holder = Platform::GameObject::Create("Result");
    holder->AddComponent<UIFormEndGame>()->RestartGame();
    host->Frames(3);
    EXPECT_EQ(Platform::SceneLoader::ActiveSceneName(), "Scenes/Load");
    EXPECT_EQ(LogCount("SceneSystem.LoadBefor"), 0) << "not a scene change through the loading scene";
    EXPECT_FALSE(Kestrel::SceneSystem::Instance()->isLoading);
}

} // namespace
