#include "ui/game_screens/ScreensTest.h"

#include "level/BagSystem.h"
#include "ui/interaction/UIInteractionItemUseTarget.h"

#include <gmock/gmock.h>

using Kestrel::BagSystem;
using Kestrel::UIInteractionItemUseTarget;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Bag slots dragged by their object paths onto the bedroom's objects, as a player would.
class BagDropTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        AddNoteRecord();
        ASSERT_NE(OpenBag(), nullptr);
        ASSERT_TRUE(BagSystem::AddItem("钥匙"));
        ASSERT_TRUE(BagSystem::AddItem("纸条"));
        host->Step();
        interactions.clear();
    }

    // The door needs the key.
    UIInteractionItemUseTarget* LockDoor(const char* object = "卧室/门") {
        std::string error;
        Platform::GameObject* door =
            Platform::ObjectQuery::FindOne(object, Platform::IncludeInactive::No, error);
        EXPECT_NE(door, nullptr) << error;
        auto* target = door->AddComponent<UIInteractionItemUseTarget>();
        target->requiredItemId = " 钥匙 ";
        target->failTipText = "钥匙孔太小了。";
        return target;
    }
};

TEST_F(BagDropTest, TheRequiredItemIsUsedAndTheHintNamesTheDroppedItemNotTheSlotsNext) {
    LockDoor();
    ASSERT_TRUE(Drag("BagSlot_0", "门"));
    EXPECT_THAT(interactions, ElementsAre("Drop:门:BagSlot_0:钥匙", "UseItem:门:BagSlot_0:钥匙"));
    EXPECT_EQ(BagSystem::Items(), (std::vector<std::string>{"纸条"}));
    EXPECT_TRUE(Shows("钥匙一转，抽屉锁咔哒一声开了。")) << "slot 0 holds the note now, which has no hint";
    EXPECT_FALSE(Shows("似乎没有什么作用。"));
}

TEST_F(BagDropTest, AWrongItemShowsTheTargetsOwnFailTip) {
    LockDoor();
    ASSERT_TRUE(Drag("BagSlot_1", "门"));
    EXPECT_THAT(interactions, ElementsAre("Drop:门:BagSlot_1:纸条"));
    EXPECT_TRUE(Shows("钥匙孔太小了。"));
    EXPECT_FALSE(Shows("钥匙一转"));
    EXPECT_EQ(BagSystem::Items().size(), 2u);
}

TEST_F(BagDropTest, AnObjectWithoutAUseTargetShowsTheDefaultFailTip) {
    ASSERT_TRUE(Drag("BagSlot_0", "床"));
    EXPECT_THAT(interactions, ElementsAre("Drop:床:BagSlot_0:钥匙"));
    EXPECT_TRUE(Shows("似乎没有什么作用。"));
}

TEST_F(BagDropTest, AnEmptySlotDropsWithItsControlsPayloadAndRoutesNothing) {
    LockDoor();
    ASSERT_TRUE(Drag("BagSlot_3", "门"));
    EXPECT_THAT(interactions, ElementsAre("Drop:门:BagSlot_3:BagSlot_3"));
    EXPECT_FALSE(Shows("似乎没有什么作用。"));
    EXPECT_FALSE(Shows("钥匙孔太小了。"));
}

TEST_F(BagDropTest, ATargetOnAParentOfTheObjectIsFound) {
    LockDoor("卧室");
    ASSERT_TRUE(Drag("BagSlot_0", "窗户"));
    EXPECT_THAT(interactions, ElementsAre("Drop:窗户:BagSlot_0:钥匙", "UseItem:卧室:BagSlot_0:钥匙"));
}

TEST_F(BagDropTest, WithTheBagOpenTheRoomStillTakesTaps) {
    SwitchOffPuzzleOpeners();
    ASSERT_TRUE(Tap("床"));
    EXPECT_THAT(interactions, ElementsAre("Select:床::", "Click:床::床"));
}

} // namespace
