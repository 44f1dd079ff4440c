#include "data/GlobalCache.h"
#include "level/BagSystem.h"
#include "level/LevelObjectControl.h"
#include "level/LevelSystem.h"
#include "platform/runtime/Log.h"
#include "testkit/UITestScene.h"
#include "ui/interaction/UIInteractionItemPickup.h"
#include "ui/interaction/UIInteractionItemUseTarget.h"
#include "ui/interaction/UIInteractionPuzzleOpenControl.h"
#include "ui/interaction/UIInteractionTipControl.h"

using Kestrel::GlobalCache;

namespace {

// Room components on a host without the game's systems: no level system, no UI system.
class RoomWithoutSystemsTest : public Testkit::UITestScene {
protected:
    RoomWithoutSystemsTest() { GlobalCache::ResetForNewGame(); }
    ~RoomWithoutSystemsTest() override { GlobalCache::ResetForNewGame(); }

    // A room object with an id, the component T, still inactive.
    template <class T> T* MakeObject(const std::string& name) {
        Platform::GameObject* object = Platform::GameObject::Create(name);
        object->SetActive(false);
        object->AddComponent<Kestrel::LevelObjectControl>();
        return object->AddComponent<T>();
    }

    static std::shared_ptr<Kestrel::Data::DataItem> Item(const std::string& name) {
        auto item = std::make_shared<Kestrel::Data::DataItem>();
        item->Name = name;
        return item;
    }

    Platform::LogCapture log;
};

TEST_F(RoomWithoutSystemsTest, APickRecordsTheItemUnderTheLevelDefaultAndHidesItsOwnObject) {
    auto* key = MakeObject<Kestrel::UIInteractionItemPickup>("钥匙");
    key->itemPrefab = Item("钥匙");
    key->gameObject()->SetActive(true);
    EXPECT_FALSE(key->IsListening());

    EXPECT_TRUE(key->Pick()) << "no tip without a UI system; the pick itself succeeds";
    EXPECT_TRUE(Kestrel::BagSystem::Contains("钥匙"));
    EXPECT_TRUE(GlobalCache::Data.Level.IsItemPicked("Default", "钥匙"));
    EXPECT_FALSE(key->gameObject()->ActiveSelf());

    Kestrel::BagSystem::Clear(false);
    key->gameObject()->SetActive(true);
    EXPECT_FALSE(key->gameObject()->ActiveSelf()) << "the level Default remembers the pick";
}

TEST_F(RoomWithoutSystemsTest, AUseIsRecordedUnderTheLevelDefault) {
    auto* door = MakeObject<Kestrel::UIInteractionItemUseTarget>("门");
    door->requiredItemId = "钥匙";
    door->gameObject()->SetActive(true);
    EXPECT_TRUE(door->TryUseItem("钥匙", Kestrel::UIInteraction("门", Kestrel::InteractionType::Drop)));
    EXPECT_TRUE(GlobalCache::Data.Level.IsItemUseState("Default", "门|钥匙"));
    EXPECT_TRUE(door->IsUseStateSaved());
    EXPECT_FALSE(door->TryUseItem("日记", Kestrel::UIInteraction("门", Kestrel::InteractionType::Drop)))
        << "the fail tip is skipped without a UI system";
}

TEST_F(RoomWithoutSystemsTest, PickupsAndOpenersListenFromTheFirstFrameWithALevelSystem) {
    auto* key = MakeObject<Kestrel::UIInteractionItemPickup>("钥匙");
    key->itemPrefab = Item("钥匙");
    key->gameObject()->SetActive(true);
    auto* desk = MakeObject<Kestrel::UIInteractionPuzzleOpenControl>("书桌");
    desk->gameObject()->SetActive(true);
    host.Frames(3);
    EXPECT_FALSE(key->IsListening());
    EXPECT_FALSE(desk->IsListening());

    Platform::GameObject::Create("Level")->AddComponent<Kestrel::LevelSystem>();
    host.Step();
    EXPECT_TRUE(key->IsListening());
    EXPECT_TRUE(desk->IsListening());
    desk->gameObject()->SetActive(false);
    EXPECT_FALSE(desk->IsListening());
}

TEST_F(RoomWithoutSystemsTest, TipsAndPuzzlesNeedTheUISystemAndSayWhenItIsMissing) {
    auto* window = MakeObject<Kestrel::UIInteractionTipControl>("窗户");
    window->Info = "窗外起雾了。";
    window->gameObject()->SetActive(true);
    window->ShowTip();
    EXPECT_TRUE(
        log.Contains("UIInteractionTipControl 未找到 UISystem，无法显示提示。", Platform::LogLevel::Warning));
    EXPECT_EQ(window->ActiveTip(), nullptr);

    auto* desk = MakeObject<Kestrel::UIInteractionPuzzleOpenControl>("书桌");
    desk->gameObject()->SetActive(true);
    EXPECT_EQ(desk->OpenPuzzle(), nullptr);
    EXPECT_TRUE(log.Contains("UIInteractionPuzzleOpenControl 未找到 UISystem，无法打开解谜界面。",
                             Platform::LogLevel::Warning));
}

} // namespace
