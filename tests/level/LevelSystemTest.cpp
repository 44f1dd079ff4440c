#include "LevelTestScene.h"

#include "level/InteractionType.h"

using Kestrel::InteractionType;
using Kestrel::LevelObjectControl;
using Kestrel::LevelSystem;
using Kestrel::UIInteraction;

namespace {

class LevelSystemTest : public LevelTestScene {};

TEST_F(LevelSystemTest, ObjectsRegisterByIdOrNameAndTheLastDuplicateWins) {
    LevelObjectControl* door = MakeObject("门");
    LevelObjectControl* first = MakeObject("A", "抽屉");
    LevelObjectControl* second = MakeObject("B", "抽屉");
    LevelObjectControl* found = nullptr;
    EXPECT_TRUE(system->TryGetObject("门", found));
    EXPECT_EQ(found, door);
    EXPECT_TRUE(log.Contains("关卡对象ID重复：抽屉", Platform::LogLevel::Warning));
    first->gameObject()->SetActive(false);
    EXPECT_TRUE(system->TryGetObject("抽屉", found));
    EXPECT_EQ(found, second) << "disabling the replaced duplicate keeps the replacement";
    EXPECT_FALSE(system->TryGetObject(" ", found));
}

TEST_F(LevelSystemTest, AHiddenObjectStaysHiddenAfterTheLevelIsInitialisedAgain) {
    LevelObjectControl* window = MakeObject("窗户");
    EXPECT_TRUE(system->SetObjectActive("窗户", false));
    EXPECT_FALSE(window->gameObject()->ActiveSelf());
    EXPECT_EQ(Kestrel::GlobalCache::Data.Level.GetObjectStates("卧室").at("窗户"), false)
        << "without a level record the scene's name is the level id";
    window->gameObject()->SetActive(true);
    system->InitializeLevel();
    EXPECT_FALSE(window->gameObject()->ActiveSelf());
    EXPECT_FALSE(system->IsObjectActive("窗户"));
    EXPECT_FALSE(system->SetObjectActive("", false));
}

TEST_F(LevelSystemTest, SelectionFollowsSelectAndOnlyItsOwnDeselect) {
    system->RaiseInteraction(UIInteraction("门", InteractionType::Select));
    EXPECT_EQ(system->CurrentSelectedTargetId(), "门");
    system->RaiseInteraction(UIInteraction("床", InteractionType::Deselect));
    EXPECT_EQ(system->CurrentSelectedTargetId(), "门");
    system->RaiseInteraction(UIInteraction("床", InteractionType::Select));
    EXPECT_EQ(system->CurrentSelectedTargetId(), "床");
    system->RaiseInteraction(UIInteraction("床", InteractionType::Deselect));
    EXPECT_EQ(system->CurrentSelectedTargetId(), "");
}

TEST_F(LevelSystemTest, UseStatesAndPickedItemsAreStoredPerLevel) {
    EXPECT_FALSE(system->IsItemUseState("卧室_书桌_抽屉2_钥匙"));
    system->SetItemUseState("卧室_书桌_抽屉2_钥匙", true);
    EXPECT_TRUE(system->IsItemUseState("卧室_书桌_抽屉2_钥匙"));
    EXPECT_EQ(events, (std::vector<std::string>{"Flag:卧室_书桌_抽屉2_钥匙=true"}));
    system->MarkItemPicked(" 钥匙 ");
    EXPECT_TRUE(system->IsItemPicked("钥匙"));
    EXPECT_FALSE(system->IsItemPicked(""));
}

TEST_F(LevelSystemTest, ExitWithAnotherRootChangesNothing) {
    Platform::GameObject* room = Platform::GameObject::Create("Room");
    Platform::GameObject* other = Platform::GameObject::Create("Other");
    MakeObject("门")->gameObject()->SetParent(room);
    system->EnterLevel(nullptr, room);
    LevelObjectControl* found = nullptr;
    system->ExitLevel(other);
    EXPECT_EQ(system->CurrentLevelRoot(), room);
    EXPECT_TRUE(system->TryGetObject("门", found));
    system->ExitLevel(room);
    EXPECT_EQ(system->CurrentLevelRoot(), nullptr);
    EXPECT_FALSE(system->TryGetObject("门", found));
}

// A scene's own level system hands its settings to the run's instance and removes itself,
// whether it wakes before or after the root's; the save is loaded once.
TEST_F(LevelSystemTest, ASceneCarrierHandsOverToTheRootsInstance) {
    auto level = std::make_shared<Kestrel::Data::LevelData>();
    level->levelId = "卧室";
    Platform::GameObject* root = Platform::GameObject::Create("Root");
    LevelSystem::InstallOn(root);
    LevelSystem* run = LevelSystem::Instance();
    ASSERT_EQ(run->gameObject(), root) << "the root's instance takes over from the carrier that woke first";
    run->Events().ItemAdded.Raise("钥匙");
    EXPECT_EQ(events, (std::vector<std::string>{"Added:钥匙"})) << "the carrier's listeners move over";
    host.Step();

    Platform::GameObject* carrierObject = Platform::GameObject::Create("SceneLevel");
    carrierObject->SetActive(false);
    auto* carrier = carrierObject->AddComponent<LevelSystem>();
    carrier->config = level;
    carrier->warnDuplicateObjectIds = false;
    log.Clear();
    carrierObject->SetActive(true);
    host.Step();
    EXPECT_EQ(LevelSystem::Instance(), run);
    EXPECT_EQ(run->LevelId(), "卧室");
    EXPECT_FALSE(run->warnDuplicateObjectIds);
    EXPECT_EQ(run->CurrentLevelRoot(), carrierObject);
    EXPECT_TRUE(carrierObject->GetComponent<LevelSystem>() == nullptr);
    EXPECT_FALSE(log.Contains("GlobalCache.ResetForNewGame()")) << "the save is not loaded a second time";
}

} // namespace
