#include "StoryGame.h"

#include "core/GameSystem.h"
#include "data/GlobalBoolSystem.h"
#include "level/BagSystem.h"
#include "platform/ui/Image.h"
#include "ui/UIControlSystem.h"
#include "ui/UISystem.h"
#include "ui/floating/UITipImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Kestrel::BagSystem;
using Kestrel::UI::UICSLayer;
using Kestrel::UI::UISystem;
using Kestrel::UI::Floating::UITipImage;
using Platform::BehaviorTree::Status;
using Items = std::vector<std::string>;

namespace {

const std::string keyTip = "钥匙\n一把生锈的铜钥匙，齿纹已经磨得发亮。";

class GiveDataItemTest : public StoryGame {
protected:
    // The image tips on screen.
    std::vector<UITipImage*> Tips() { return host->GetRuntime().FindObjectsOfType<UITipImage>(); }
};

TEST_F(GiveDataItemTest, TheItemGoesIntoTheBagAndItsTipShowsItsIconNameAndDescription) {
    EXPECT_EQ(RunOneTick(R"(<GiveDataItemAndShowTip itemId="钥匙"/>)"), Status::Success);
    EXPECT_EQ(BagSystem::Items(), Items{"钥匙"});
    EXPECT_EQ(BagSystem::SelectedItemId(), "钥匙");
    EXPECT_TRUE(Kestrel::GlobalBoolSystem::Get("拿到钥匙")) << "the item's own flag is set by the bag";
    ASSERT_EQ(Tips().size(), 1u);
    UITipImage* tip = Tips().front();
    EXPECT_TRUE(Shows(keyTip));
    EXPECT_EQ(tip->Image->sprite->AssetPath(), "UI/Sprite/钥匙");
    EXPECT_EQ(tip->gameObject()->Parent(), UISystem::CS()->LayerRoot(UICSLayer::LayerFloating));

    ASSERT_TRUE(host->Tap(tip->ButtonClose->gameObject()->Name()));
    host->Step();
    EXPECT_TRUE(Tips().empty()) << "the tip closes by its button and nothing else runs";
}

TEST_F(GiveDataItemTest, TheItemRecordCanBeNamedByPathAndTheTipPutOnAnotherLayer) {
    EXPECT_EQ(RunOneTick(R"(<GiveDataItemAndShowTip itemData="Data/Item/钥匙" tipLayer="LayerCursor"/>)"),
              Status::Success);
    EXPECT_EQ(BagSystem::Items(), Items{"钥匙"});
    ASSERT_EQ(Tips().size(), 1u);
    EXPECT_EQ(Tips().front()->gameObject()->Parent(), UISystem::CS()->LayerRoot(UICSLayer::LayerCursor));
}

TEST_F(GiveDataItemTest, AnItemAlreadyInTheBagIsSelectedAndItsTipShowsAgain) {
    BagSystem::AddItem("信");
    BagSystem::AddItem("钥匙");
    ASSERT_EQ(BagSystem::SelectedItemId(), "信");
    EXPECT_EQ(RunOneTick(R"(<GiveDataItemAndShowTip itemId="钥匙"/>)"), Status::Success);
    EXPECT_EQ(BagSystem::Items(), (Items{"信", "钥匙"}));
    EXPECT_EQ(BagSystem::SelectedItemId(), "钥匙");
    EXPECT_TRUE(Shows(keyTip));
}

TEST_F(GiveDataItemTest, AFullBagRefusesTheItemAndNoTipShows) {
    for (const char* id : {"信", "照片", "手电筒", "纸条"})
        BagSystem::AddItem(id);
    EXPECT_EQ(RunOneTick(R"(<GiveDataItemAndShowTip itemId="钥匙"/>)"), Status::Failure);
    EXPECT_TRUE(Warned("背包已满，无法添加道具：钥匙"));
    EXPECT_EQ(RunOneTick(R"(<GiveDataItemAndShowTip itemId="钥匙" failWhenAddFailed="false"/>)"),
              Status::Success);
    EXPECT_EQ(BagSystem::Items(), (Items{"信", "照片", "手电筒", "纸条"}));
    EXPECT_TRUE(Tips().empty());
}

TEST_F(GiveDataItemTest, AMissingItemFailsUnlessTheNodeIsToldOtherwise) {
    auto* owner = RunStory(R"(<Sequence>
        <SetBlackboard output_key="gift" value="旧信封"/>
        <GiveDataItemAndShowTip itemId="{gift}"/>
    </Sequence>)");
    host->Step();
    EXPECT_EQ(owner->TreeStatus(), Status::Failure);
    EXPECT_TRUE(Warned("GiveDataItemAndShowTip failed: item data is missing."));
    EXPECT_EQ(RunOneTick(R"(<GiveDataItemAndShowTip failWhenItemMissing="false"/>)"), Status::Success);
    EXPECT_TRUE(BagSystem::Items().empty());
    EXPECT_TRUE(Tips().empty());
}

TEST_F(GiveDataItemTest, TheTipClosesItselfAfterItsSecondsOfGameTime) {
    EXPECT_EQ(RunOneTick(R"(<GiveDataItemAndShowTip itemId="钥匙" autoCloseSeconds="1"/>)"), Status::Success);
    Kestrel::GameSystem::StartGame();
    host->Advance(0.9, 0.02);
    EXPECT_TRUE(Shows(keyTip));
    host->Advance(0.2, 0.02);
    EXPECT_FALSE(Shows(keyTip));
    EXPECT_EQ(BagSystem::Items(), Items{"钥匙"}) << "closing the tip leaves the item in the bag";
}

TEST_F(GiveDataItemTest, WithoutATipTheItemIsStillGiven) {
    EXPECT_EQ(RunOneTick(R"(<GiveDataItemAndShowTip itemId="钥匙" showTip="false"/>)"), Status::Success);
    EXPECT_EQ(BagSystem::Items(), Items{"钥匙"});
    EXPECT_TRUE(Tips().empty());
}

class GiveDataItemWithoutGameTest : public StoryWithoutGame {};

TEST_F(GiveDataItemWithoutGameTest, WithoutAUISystemTheTipIsUnavailableAndFailsOnlyWhenAsked) {
    EXPECT_EQ(Tick(R"(<GiveDataItemAndShowTip itemData="Data/Item/钥匙"/>)"), Status::Success);
    EXPECT_EQ(BagSystem::Items(), Items{"钥匙"}) << "the bag works on the state record alone";
    EXPECT_EQ(Tick(R"(<GiveDataItemAndShowTip itemData="Data/Item/钥匙" failWhenTipUnavailable="true"/>)"),
              Status::Failure);
    EXPECT_TRUE(Warned("GiveDataItemAndShowTip failed: the item tip could not be shown."));
    EXPECT_EQ(Tick(R"(<GiveDataItemAndShowTip itemId="钥匙"/>)"), Status::Failure)
        << "without a data system no id finds a record";
}

} // namespace
