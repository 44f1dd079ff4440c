#include "level/LevelSystem.h"

#include "data/GlobalCache.h"
#include "level/LevelObjectControl.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "util/UnicodeText.h"

namespace Kestrel {

void LevelSystem::InstallOn(Platform::GameObject* rootObject) {
    if (LevelSystem* current = Instance(); current && current->gameObject() == rootObject)
        return;
    installing = true;
    rootObject->AddComponent<LevelSystem>();
    installing = false;
}

void LevelSystem::Awake() {
    LevelSystem* current = Instance();
    if (installing) {
        // The run's instance: a carrier that woke first hands over what it carries and who
        // listens on its bus, then goes.
        if (current && current != this) {
            hasLoadedSave = current->hasLoadedSave;
            events = std::move(current->events);
            events.InteractionRaised.RemoveAll(current);
            ApplySceneSettings(current);
        }
        Singleton::Awake();
        return;
    }
    if (!current || current == this) {
        Singleton::Awake();
        return;
    }
    current->ApplySceneSettings(this);
    Platform::Object::Destroy(this);
}

std::string LevelSystem::LevelId() const {
    if (config) {
        const std::string id = config->LevelId();
        if (!UnicodeText::IsBlank(id))
            return id;
    }
    Platform::Scene* scene = Platform::Runtime::Current().ActiveScene();
    return scene ? scene->Name() : std::string();
}

void LevelSystem::EnterLevel(std::shared_ptr<Data::LevelData> levelConfig, Platform::GameObject* levelRoot) {
    if (levelConfig)
        config = std::move(levelConfig);
    currentLevelRoot = levelRoot;
    InitializeLevel();
}

void LevelSystem::ExitLevel(Platform::GameObject* levelRoot) {
    if (levelRoot && currentLevelRoot && currentLevelRoot.Get() != levelRoot)
        return;
    currentLevelRoot = nullptr;
    ClearCurrentLevelState();
}

void LevelSystem::ApplySceneSettings(const LevelSystem* sceneSystem) {
    if (!sceneSystem)
        return;
    if (sceneSystem->config)
        config = sceneSystem->config;
    currentLevelRoot = sceneSystem->gameObject();
    loadSaveOnAwake = sceneSystem->loadSaveOnAwake;
    warnDuplicateObjectIds = sceneSystem->warnDuplicateObjectIds;
    InitializeLevel();
}

void LevelSystem::InitializeLevel() {
    RefreshObjectRegistry();
    events.InteractionRaised.Remove(this, &LevelSystem::UpdateSelectionFromInteraction);
    events.InteractionRaised.Add(this, &LevelSystem::UpdateSelectionFromInteraction);
    if (loadSaveOnAwake && !hasLoadedSave && !GlobalCache::IsLoadSave) {
        hasLoadedSave = true;
        GlobalCache::LoadSave();
        GlobalCache::LoadSaveEnd();
    }
    ApplyObjectStates();
}

void LevelSystem::RefreshObjectRegistry() {
    objects.clear();
    const std::vector<LevelObjectControl*> found =
        currentLevelRoot
            ? currentLevelRoot->GetComponentsInChildren<LevelObjectControl>(Platform::IncludeInactive::Yes)
            : Platform::Runtime::Current().FindObjectsOfType<LevelObjectControl>(
                  Platform::IncludeInactive::Yes);
    for (LevelObjectControl* levelObject : found)
        RegisterObject(levelObject);
}

void LevelSystem::ApplyObjectStates() {
    // A copy (it shares the entries): an object shown may change the states while they are walked.
    const Data::SharedMap<bool> states = GlobalCache::Data.Level.GetObjectStates(LevelId());
    for (const auto& [objectId, active] : states)
        if (const auto entry = objects.find(objectId); entry != objects.end() && entry->second)
            entry->second->gameObject()->SetActive(active);
}

void LevelSystem::RegisterObject(LevelObjectControl* levelObject) {
    if (!levelObject || levelObject->IsDestroyRequested())
        return;
    const std::string id = levelObject->ObjectId();
    if (UnicodeText::IsBlank(id))
        return;
    if (const auto entry = objects.find(id); entry != objects.end() && entry->second &&
                                             entry->second.Get() != levelObject && warnDuplicateObjectIds)
        Platform::Log::Warning("关卡对象ID重复：" + id, levelObject);
    objects[id] = levelObject;
}

void LevelSystem::UnregisterObject(LevelObjectControl* levelObject) {
    if (!levelObject)
        return;
    const std::string id = levelObject->ObjectId();
    if (UnicodeText::IsBlank(id))
        return;
    if (const auto entry = objects.find(id); entry != objects.end() && entry->second.Get() == levelObject)
        objects.erase(entry);
}

void LevelSystem::UpdateSelectionFromInteraction(const UIInteraction& interaction) {
    if (interaction.Type() == InteractionType::Select)
        currentSelectedTargetId = interaction.TargetId();
    else if (interaction.Type() == InteractionType::Deselect &&
             currentSelectedTargetId == interaction.TargetId())
        currentSelectedTargetId.clear();
}

void LevelSystem::ClearCurrentLevelState() {
    objects.clear();
    currentSelectedTargetId.clear();
    events.InteractionRaised.Remove(this, &LevelSystem::UpdateSelectionFromInteraction);
}

bool LevelSystem::TryGetObject(std::string_view objectId, LevelObjectControl*& levelObject) const {
    levelObject = nullptr;
    if (UnicodeText::IsBlank(objectId))
        return false;
    if (const auto entry = objects.find(objectId); entry != objects.end())
        levelObject = entry->second.Get();
    return levelObject != nullptr;
}

bool LevelSystem::SetObjectActive(std::string_view objectId, bool active) {
    if (UnicodeText::IsBlank(objectId))
        return false;
    GlobalCache::Data.Level.SetObjectActive(LevelId(), objectId, active);
    if (LevelObjectControl* levelObject = nullptr; TryGetObject(objectId, levelObject))
        levelObject->gameObject()->SetActive(active);
    GlobalCache::Save();
    return true;
}

bool LevelSystem::IsObjectActive(std::string_view objectId) const {
    if (bool stored = false; GlobalCache::Data.Level.TryGetObjectActive(LevelId(), objectId, stored))
        return stored;
    if (LevelObjectControl* levelObject = nullptr; TryGetObject(objectId, levelObject))
        return levelObject->gameObject()->ActiveSelf();
    return false;
}

void LevelSystem::MarkItemPicked(std::string_view itemName) {
    if (UnicodeText::IsBlank(itemName))
        return;
    GlobalCache::Data.Init();
    GlobalCache::Data.Level.MarkItemPicked(LevelId(), itemName);
    GlobalCache::Save();
}

bool LevelSystem::IsItemPicked(std::string_view itemName) const {
    if (UnicodeText::IsBlank(itemName))
        return false;
    GlobalCache::Data.Init();
    return GlobalCache::Data.Level.IsItemPicked(LevelId(), itemName);
}

void LevelSystem::SetItemUseState(std::string_view useStateId, bool used) {
    if (UnicodeText::IsBlank(useStateId))
        return;
    GlobalCache::Data.Init();
    GlobalCache::Data.Level.SetItemUseState(LevelId(), useStateId, used);
    GlobalCache::Save();
    events.RaiseFlagChanged(std::string(useStateId), used);
}

bool LevelSystem::IsItemUseState(std::string_view useStateId) const {
    if (UnicodeText::IsBlank(useStateId))
        return false;
    GlobalCache::Data.Init();
    return GlobalCache::Data.Level.IsItemUseState(LevelId(), useStateId);
}

void LevelSystem::Register(LevelObjectControl* levelObject) {
    if (LevelSystem* system = Instance())
        system->RegisterObject(levelObject);
}

void LevelSystem::Unregister(LevelObjectControl* levelObject) {
    if (LevelSystem* system = Instance())
        system->UnregisterObject(levelObject);
}

void LevelSystem::Init() {
    Singleton::Init();
    InitializeLevel();
}

void LevelSystem::Recycle() {
    Singleton::Recycle();
    ClearCurrentLevelState();
}

} // namespace Kestrel
