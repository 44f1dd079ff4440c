#include "core/GameSystem.h"
#include "game/ComposeGame.h"
#include "level/BagSystem.h"
#include "platform/behavior/BehaviorTreeOwner.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/ObjectQuery.h"
#include "testkit/game/GameTest.h"
#include "ui/UISystem.h"
#include "ui/floating/UITipImage.h"
#include "ui/screens/UIEndGameCountdownState.h"
#include "ui/screens/UIFormBag.h"
#include "ui/screens/UIFormEye.h"
#include "ui/screens/UIFormEyeVignette.h"
#include "ui/screens/UIFormPlot.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using Kestrel::GameSystem;
using Kestrel::UI::UICSLayer;
using Kestrel::UI::UIFormBag;
using Kestrel::UI::UIFormEye;
using Kestrel::UI::UIFormEyeVignette;
using Kestrel::UI::UIFormPlot;
using Kestrel::UI::UISystem;
using Platform::BehaviorTree::Status;

namespace {

// The game as it starts for the player: the first scene with its story, the start menu and the bag.
class StoryMainTest : public Testkit::GameTest {
protected:
    void SetUp() override {
        Kestrel::ComposeGame();
        ASSERT_TRUE(StartGame());
        auto owners = host->GetRuntime().FindObjectsOfType<Platform::BehaviorTree::BehaviorTreeOwner>();
        ASSERT_EQ(owners.size(), 1u) << "the first scene runs one story";
        story = owners.front();
        ASSERT_NE(story->tree, nullptr);
        EXPECT_EQ(story->tree->AssetPath(), "Story/Main");
    }

    template <class T> T* OnScreen() {
        for (T* form : host->GetRuntime().FindObjectsOfType<T>())
            return form;
        return nullptr;
    }

    static bool Shows(std::string_view text) { return !Platform::ObjectQuery::FindTexts(text).empty(); }

    bool BagShows() {
        const UIFormBag* bag = nullptr;
        for (UIFormBag* found :
             host->GetRuntime().FindObjectsOfType<UIFormBag>(Platform::IncludeInactive::Yes))
            bag = found;
        return bag && bag->gameObject()->ActiveInHierarchy();
    }

    void OpenTheGame() {
        Kestrel::OpenStartMenu();
        Kestrel::OpenBag();
        host->Frames(2);
    }

    // Taps the plot on screen on, line by line, until it has closed.
    void ReadThePlot() {
        for (int taps = 0; taps < 40 && OnScreen<UIFormPlot>(); ++taps) {
            host->Tap("LayerFloating/UIFormPlot");
            host->Advance(0.5);
        }
        EXPECT_EQ(OnScreen<UIFormPlot>(), nullptr) << "the plot ends after a tap on each line";
    }

    void PlayTheOpening() {
        OpenTheGame();
        ASSERT_TRUE(host->Tap("ButtonStart"));
        ASSERT_TRUE(RunUntil([&] { return OnScreen<UIFormPlot>() != nullptr; }));
        ReadThePlot();
        host->Frames(2);
    }

    Platform::BehaviorTree::BehaviorTreeOwner* story = nullptr;
};

TEST_F(StoryMainTest, TheOpeningWaitsForTheStartMenuThenWakesThePlayerAndStartsTheGame) {
    host->Frames(10);
    EXPECT_EQ(OnScreen<UIFormEye>(), nullptr) << "a start menu that opens late is still waited for";

    OpenTheGame();
    ASSERT_TRUE(Shows("开始游戏"));
    EXPECT_FALSE(BagShows()) << "the bag waits for the game";
    ASSERT_TRUE(host->Tap("ButtonStart"));
    host->Advance(1.3);
    EXPECT_FALSE(Shows("开始游戏"));
    ASSERT_NE(OnScreen<UIFormEye>(), nullptr) << "the eyes open on the room";
    EXPECT_FALSE(GameSystem::IscGameStart) << "the story holds the game that the menu started";

    host->Advance(1.7);
    EXPECT_EQ(OnScreen<UIFormEye>(), nullptr);
    EXPECT_NE(OnScreen<UIFormEyeVignette>(), nullptr) << "then the red flash";
    host->Advance(0.7);
    ASSERT_NE(OnScreen<UIFormPlot>(), nullptr);
    host->Advance(1);
    EXPECT_TRUE(Shows("……头好沉。"));
    EXPECT_FALSE(GameSystem::IscGameStart);
    EXPECT_FALSE(BagShows());

    ReadThePlot();
    host->Frames(2);
    EXPECT_TRUE(GameSystem::IscGameStart);
    EXPECT_TRUE(BagShows());
    EXPECT_EQ(story->TreeStatus(), Status::Running) << "the story waits for the key";
    EXPECT_TRUE(issues.Issues().empty());
}

TEST_F(StoryMainTest, TheKeyInTheBagBringsTheFootstepsOnceThePlayerHasReadItsTip) {
    PlayTheOpening();
    ASSERT_TRUE(GameSystem::IscGameStart);

    // What a pickup shows with the key: its tip, over the room.
    auto* tip = UISystem::GetUITip<Kestrel::UI::Floating::UITipImage>(UICSLayer::LayerFloating);
    ASSERT_NE(tip, nullptr);
    tip->Init(nullptr, "钥匙", Kestrel::UI::Floating::UIFloatTFType::Center);
    ASSERT_TRUE(Kestrel::BagSystem::AddItem("钥匙"));
    host->Advance(1);
    EXPECT_EQ(OnScreen<UIFormPlot>(), nullptr) << "the story does not break into the tip";
    EXPECT_TRUE(GameSystem::IscGameStart);

    tip->OnClose();
    host->Frames(2);
    EXPECT_FALSE(GameSystem::IscGameStart);
    EXPECT_NE(OnScreen<UIFormEyeVignette>(), nullptr);
    host->Advance(0.5);
    ASSERT_NE(OnScreen<UIFormPlot>(), nullptr);
    host->Advance(2);
    EXPECT_TRUE(Shows("钥匙刚握进手心"));

    ReadThePlot();
    host->Frames(2);
    EXPECT_TRUE(GameSystem::IscGameStart);
    EXPECT_TRUE(BagShows());
    EXPECT_EQ(story->TreeStatus(), Status::Success) << "the story of the bedroom is told";
}

// What a window host may sleep through: a still start menu and a still room, whose game clock
// then catches up on the ticks of the sleep; while the countdown runs, every frame is needed.
TEST_F(StoryMainTest, AStillStartMenuAndAStillRoomNeedNoFramesWhileTheCountdownNeedsThemAll) {
    Platform::Runtime& runtime = host->GetRuntime();
    const auto still = [&] { return runtime.SecondsUntilDue() >= Platform::Runtime::longestStepDelay; };
    OpenTheGame();
    ASSERT_TRUE(RunUntil(still)) << "the start menu, once it has opened";
    ASSERT_TRUE(Shows("开始游戏"));

    ASSERT_TRUE(host->Tap("ButtonStart"));
    host->Frames(2);
    EXPECT_EQ(runtime.SecondsUntilDue(), 0) << "the eyes opening";
    ASSERT_TRUE(RunUntil([&] { return OnScreen<UIFormPlot>() != nullptr; }));
    ReadThePlot();
    ASSERT_TRUE(GameSystem::IscGameStart);
    ASSERT_TRUE(RunUntil(still)) << "the room, once the plot has closed";
    const float ticks = GameSystem::GameVSIndex();
    runtime.Rest(runtime.SecondsUntilDue());
    host->Step(0);
    EXPECT_FLOAT_EQ(GameSystem::GameVSIndex() - ticks, 50) << "a second of game ticks, caught up";

    auto countdowns = runtime.FindObjectsOfType<Kestrel::UI::UIEndGameCountdownState>();
    ASSERT_EQ(countdowns.size(), 1u);
    countdowns.front()->EnterState();
    for (int frame = 0; frame < 30; ++frame) {
        host->Step();
        ASSERT_EQ(runtime.SecondsUntilDue(), 0) << "frame " << frame;
    }
    EXPECT_TRUE(countdowns.front()->IsRunning());
    EXPECT_TRUE(issues.Issues().empty());
}

} // namespace
