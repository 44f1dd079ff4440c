#include "ui/game_screens/ScreensTest.h"

#include "core/GameSystem.h"
#include "game/ComposeGame.h"
#include "platform/behavior/BehaviorTreeOwner.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/Ease.h"
#include "ui/screens/UIFormStartMenu.h"

using Kestrel::GameSystem;
using Kestrel::UI::UIFormStartMenu;

namespace {

// The game as the program starts it: on its start menu.
class StartMenuTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // The menu on its own: the story that the first scene tells after it has its own tests.
        for (auto* story : host->GetRuntime().FindObjectsOfType<Platform::BehaviorTree::BehaviorTreeOwner>())
            story->SetEnabled(false);
        Kestrel::OpenStartMenu();
        host->Step();
        menu = Menu();
        ASSERT_NE(menu, nullptr);
    }

    static UIFormStartMenu* Menu() {
        for (UIFormStartMenu* found : Platform::Runtime::Current().FindObjectsOfType<UIFormStartMenu>())
            if (!found->IsDestroyRequested())
                return found;
        return nullptr;
    }

    UIFormStartMenu* menu = nullptr;
};

TEST_F(StartMenuTest, TheMenuFadesOutOnceOverTheRoomAndStartsTheGame) {
    EXPECT_EQ(menu->gameObject()->Parent(), Layer(Kestrel::UI::UICSLayer::LayerFloating));
    EXPECT_TRUE(Shows("午夜密室"));
    EXPECT_TRUE(Shows("开始游戏"));
    ASSERT_TRUE(Tap("门"));
    EXPECT_TRUE(interactions.empty()) << "the menu covers the room";

    ASSERT_TRUE(Tap("ButtonStart"));
    host->Advance(0.3);
    std::string ignored;
    host->Tap("ButtonStart", &ignored);
    host->TapAt({200, 1000});
    EXPECT_TRUE(interactions.empty()) << "no tap reaches the room while the menu fades";
    host->Advance(0.6 - 0.3 - 4 * Platform::HeadlessHost::defaultFrameSeconds);
    ASSERT_EQ(Menu(), menu);
    EXPECT_NEAR(menu->GroupCanvas->alpha, 1 - Platform::Evaluate(Platform::Ease::OutQuad, 0.5f), 0.03f)
        << "one fade, not restarted by the second tap";
    EXPECT_FALSE(GameSystem::IscGameStart);

    host->Advance(0.7);
    EXPECT_TRUE(GameSystem::IscGameStart);
    EXPECT_EQ(Menu(), nullptr) << "no start menu remains";
    ASSERT_TRUE(Tap("门"));
    EXPECT_FALSE(interactions.empty());
}

TEST_F(StartMenuTest, AFadeOfNoLengthTakesAHundredthOfASecond) {
    menu->FadeTime = 0;
    ASSERT_TRUE(Tap("ButtonStart"));
    host->Step(0.011);
    EXPECT_TRUE(GameSystem::IscGameStart);
    EXPECT_EQ(Menu(), nullptr);
}

TEST_F(StartMenuTest, WithoutStartingTheGameTheMenuStillGoes) {
    menu->StartGameOnClick = false;
    ASSERT_TRUE(Tap("ButtonStart"));
    host->Advance(1.3);
    EXPECT_FALSE(GameSystem::IscGameStart);
    EXPECT_EQ(Menu(), nullptr);
}

} // namespace
