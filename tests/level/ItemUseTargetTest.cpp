#include "RoomGame.h"

#include "data/GlobalCache.h"
#include "level/BagSystem.h"
#include "ui/interaction/UIInteractionItemUseTarget.h"

#include <gmock/gmock.h>

using Kestrel::BagSystem;
using Kestrel::InteractionType;
using Kestrel::UIInteraction;
using Kestrel::UIInteractionItemUseTarget;
using ::testing::ElementsAre;

namespace {

class ItemUseTargetTest : public RoomGame {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        door = FindComponent<UIInteractionItemUseTarget>("门");
        ASSERT_NE(door, nullptr);
        lock = Platform::GameObject::Create("门锁", door->gameObject());
    }

    // What the door's interaction control publishes when a bag slot is dropped on it.
    static UIInteraction DropFromSlot(const std::string& itemId) {
        return UIInteraction("门", InteractionType::Drop, "BagSlot_0", itemId, {210, 360});
    }

    // A designer call that switches the lock object off (or on).
    Platform::PersistentCall SwitchLock(bool active) const {
        return Platform::PersistentCall{lock, "GameObject", "SetActive", active};
    }

    UIInteractionItemUseTarget* door = nullptr;
    Platform::GameObject* lock = nullptr;
};

TEST_F(ItemUseTargetTest, TheRequiredItemIsConsumedRememberedAndPublishedAsUseItem) {
    door->onUseSuccess.calls = {SwitchLock(false)};
    ASSERT_TRUE(BagSystem::AddItem("钥匙"));
    events.clear();

    EXPECT_TRUE(door->TryUseItem("钥匙", DropFromSlot("钥匙")));
    EXPECT_THAT(events, ElementsAre("Removed:钥匙", "Flag:门|钥匙=true", "UseItem:门"))
        << "the required id \" 钥匙 \" matches trimmed";
    const UIInteraction& used = interactions.back();
    EXPECT_EQ(used.SourceId(), "BagSlot_0");
    EXPECT_EQ(used.PayloadId(), "钥匙");
    EXPECT_EQ(used.ScreenPosition(), (Platform::Vector2{210, 360}));
    EXPECT_FALSE(BagSystem::Contains("钥匙"));
    EXPECT_FALSE(lock->ActiveSelf()) << "onUseSuccess ran";
    EXPECT_TRUE(door->IsUseStateSaved());
    EXPECT_TRUE(Kestrel::GlobalCache::Data.Level.IsItemUseState(LevelId(), "门|钥匙"));
    EXPECT_FALSE(Shows(UIInteractionItemUseTarget::DefaultFailTipText));
}

TEST_F(ItemUseTargetTest, AWrongItemShowsTheFailTipAndChangesNothing) {
    door->onUseFailed.calls = {SwitchLock(false)};
    ASSERT_TRUE(BagSystem::AddItem("日记"));
    events.clear();

    EXPECT_FALSE(door->TryUseItem("日记", DropFromSlot("日记")));
    host->Step();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(BagSystem::Contains("日记"));
    EXPECT_FALSE(lock->ActiveSelf()) << "onUseFailed ran";
    EXPECT_TRUE(Shows("似乎没有什么作用。"));
    EXPECT_FALSE(door->IsUseStateSaved());

    Tap("UITip/Main/Panel/ButtonClose");
    door->failTipText = "锁孔太小了，放不进去。";
    EXPECT_FALSE(door->TryUseItem("日记", DropFromSlot("日记")));
    host->Step();
    EXPECT_TRUE(Shows("锁孔太小了，放不进去。"));
    Tap("UITip/Main/Panel/ButtonClose");
    door->showFailTip = false;
    EXPECT_FALSE(door->TryUseItem("", DropFromSlot("")));
    host->Step();
    EXPECT_FALSE(Shows("锁孔太小了，放不进去。"));
}

TEST_F(ItemUseTargetTest, KeepingTheItemAndNotSavingTheUseAreTheDesignersChoice) {
    door->consumeItemOnSuccess = false;
    door->saveUseState = false;
    ASSERT_TRUE(BagSystem::AddItem("钥匙"));
    events.clear();
    EXPECT_TRUE(door->TryUseItem(" 钥匙", DropFromSlot(" 钥匙")));
    EXPECT_THAT(events, ElementsAre("UseItem:门"));
    EXPECT_TRUE(BagSystem::Contains("钥匙"));
    EXPECT_FALSE(door->IsUseStateSaved());
    EXPECT_TRUE(Kestrel::GlobalCache::Data.Level.GetItemUseStates(LevelId()).empty());
}

TEST_F(ItemUseTargetTest, TheUseStateIdIsTheGivenOneElseTheTargetAndTheItem) {
    struct Case {
        const char* useStateId;
        const char* targetId;
        const char* requiredItemId;
        const char* expected;
    };
    for (const Case& c : std::vector<Case>{
             {"  开锁 ", "", " 钥匙 ", "开锁"},
             {"", "", " 钥匙 ", "门|钥匙"},
             {"", " 木门 ", "钥匙", "木门|钥匙"},
             {"", "", "  ", "门"},
             {"\u3000", " 木门 ", "", "木门"},
         }) {
        door->SetUseStateId(c.useStateId);
        door->targetId = c.targetId;
        door->SetRequiredItemId(c.requiredItemId);
        EXPECT_EQ(door->UseStateId(), c.expected)
            << "[" << c.useStateId << "] [" << c.targetId << "] [" << c.requiredItemId << "]";
    }
}

TEST_F(ItemUseTargetTest, TheDefaultFailTipIsTheFixedTextOverTheFloatingLayer) {
    UIInteractionItemUseTarget::ShowDefaultFailTip();
    host->Step();
    EXPECT_TRUE(Shows("似乎没有什么作用。"));
    EXPECT_TRUE(Find("LayerFloating/UITip")->ActiveInHierarchy());
}

} // namespace
