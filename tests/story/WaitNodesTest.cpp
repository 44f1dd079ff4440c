#include "StoryGame.h"

#include "core/GameSystem.h"
#include "data/GlobalBoolSystem.h"
#include "game/ComposeGame.h"
#include "platform/content/Resources.h"
#include "story/BehaviorTreeUIUtility.h"
#include "ui/UISystem.h"
#include "ui/floating/UITipImage.h"
#include "ui/screens/UIFormStartMenu.h"

#include <gtest/gtest.h>

#include <string>

using Kestrel::BehaviorTree::BehaviorTreeUIUtility;
using Kestrel::UI::UIFormStartMenu;
using Platform::BehaviorTree::Status;

namespace {

class WaitNodesTest : public StoryGame {
protected:
    bool TapStart() {
        std::string error;
        const bool tapped = host->Tap("ButtonStart", &error);
        EXPECT_TRUE(tapped) << error;
        return tapped;
    }
};

TEST_F(WaitNodesTest, ASeenMenuIsRequiredThenTheNodeWaitsUntilItHasGone) {
    auto* owner = RunStory(R"(<WaitStartMenuFinished requireSeenBeforeSuccess="true"/>)");
    host->Frames(3);
    EXPECT_EQ(owner->TreeStatus(), Status::Running) << "no menu was seen yet";

    Kestrel::OpenStartMenu();
    host->Frames(2);
    ASSERT_TRUE(Shows("开始游戏"));
    EXPECT_EQ(owner->TreeStatus(), Status::Running);
    ASSERT_TRUE(TapStart());
    host->Advance(1.0);
    EXPECT_EQ(owner->TreeStatus(), Status::Running) << "the menu is fading out";
    host->Advance(0.3);
    EXPECT_FALSE(Shows("开始游戏"));
    EXPECT_EQ(owner->TreeStatus(), Status::Success);
    EXPECT_TRUE(Kestrel::GameSystem::IscGameStart) << "the menu started the game";
}

TEST_F(WaitNodesTest, WithoutTheRequirementNoMenuMeansDone) {
    EXPECT_EQ(RunOneTick("<WaitStartMenuFinished/>"), Status::Success);
}

TEST_F(WaitNodesTest, OnlyAMenuActiveInALoadedSceneCounts) {
    EXPECT_FALSE(BehaviorTreeUIUtility::HasActiveRuntimeComponent<UIFormStartMenu>());
    ASSERT_NE(Platform::Resources::LoadAsset("UI/Form/UIFormStartMenu"), nullptr);
    EXPECT_FALSE(BehaviorTreeUIUtility::HasActiveRuntimeComponent<UIFormStartMenu>()) << "a template is none";

    Kestrel::OpenStartMenu();
    host->Step();
    ASSERT_TRUE(BehaviorTreeUIUtility::HasActiveRuntimeComponent<UIFormStartMenu>());
    UIFormStartMenu* menu = host->GetRuntime().FindObjectsOfType<UIFormStartMenu>().front();
    menu->gameObject()->SetActive(false);
    EXPECT_FALSE(BehaviorTreeUIUtility::HasActiveRuntimeComponent<UIFormStartMenu>());
    menu->gameObject()->SetActive(true);
    Platform::Object::Destroy(menu->gameObject());
    EXPECT_FALSE(BehaviorTreeUIUtility::HasActiveRuntimeComponent<UIFormStartMenu>())
        << "one that is being destroyed is gone";
}

TEST_F(WaitNodesTest, TheSeenMenuIsForgottenWhenTheNodeEnds) {
    Kestrel::OpenStartMenu();
    auto* owner = RunStory(R"(<WaitStartMenuFinished requireSeenBeforeSuccess="true"/>)");
    host->Frames(2);
    ASSERT_EQ(owner->TreeStatus(), Status::Running);
    owner->SetEnabled(false);
    Platform::Object::Destroy(host->GetRuntime().FindObjectsOfType<UIFormStartMenu>().front()->gameObject());
    host->Step();
    owner->SetEnabled(true);
    host->Frames(3);
    EXPECT_EQ(owner->TreeStatus(), Status::Running) << "the menu seen before the abort does not count";
}

TEST_F(WaitNodesTest, AFlagWaitEndsWhenTheFlagHasTheValueAskedFor) {
    auto* owner = RunStory(R"(<WaitGlobalBool flagId="拿到钥匙"/>)");
    host->Frames(3);
    EXPECT_EQ(owner->TreeStatus(), Status::Running);
    Kestrel::GlobalBoolSystem::Set("拿到钥匙", true);
    host->Step();
    EXPECT_EQ(owner->TreeStatus(), Status::Success);

    EXPECT_EQ(RunOneTick(R"(<WaitGlobalBool flagId="门开了" value="false"/>)"), Status::Success)
        << "a flag never set is false";
    EXPECT_EQ(RunOneTick(R"(<Sequence><SetBlackboard output_key="flag" value=" "/>
        <WaitGlobalBool flagId="{flag}"/></Sequence>)"),
              Status::Failure);
    EXPECT_TRUE(Warned("WaitGlobalBool failed: flagId is blank."));
}

TEST_F(WaitNodesTest, AStoryBeatWaitsWhileATipOrAPlotIsOnScreen) {
    auto* tip = Kestrel::UI::UISystem::GetUITip<Kestrel::UI::Floating::UITipImage>(
        Kestrel::UI::UICSLayer::LayerFloating);
    ASSERT_NE(tip, nullptr);
    tip->Init(nullptr, "钥匙", Kestrel::UI::Floating::UIFloatTFType::Center);
    auto* owner = RunStory("<WaitPlotsAndTipsClosed/>");
    host->Frames(3);
    EXPECT_EQ(owner->TreeStatus(), Status::Running);
    tip->OnClose();
    host->Step();
    EXPECT_EQ(owner->TreeStatus(), Status::Success);
}

} // namespace
