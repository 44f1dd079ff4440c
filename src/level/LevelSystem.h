#pragma once

#include "core/KeptStatic.h"
#include "core/Singleton.h"
#include "data/LevelData.h"
#include "level/LevelEventBus.h"
#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Kestrel {

class LevelObjectControl;

// The current level: its room objects by id, their stored states, and the level event bus.
// The root system installs the one instance of the run on its kept object (InstallOn); a
// LevelSystem placed in a scene carries that scene's settings over to it and removes itself.
class LevelSystem : public Singleton<LevelSystem> {
public:
    std::shared_ptr<Data::LevelData> config;
    // Load the save once, when the first level is initialised.
    bool loadSaveOnAwake = true;
    bool warnDuplicateObjectIds = true;

    // Adds the run's instance to the root system's object, taking over a scene's carrier.
    static void InstallOn(Platform::GameObject* rootObject);

    LevelEventBus& Events() { return events; }
    const std::shared_ptr<Data::LevelData>& Config() const { return config; }
    Platform::GameObject* CurrentLevelRoot() const { return currentLevelRoot.Get(); }
    const std::string& CurrentSelectedTargetId() const { return currentSelectedTargetId; }
    // The record's level id when not blank, else the active scene's name.
    std::string LevelId() const;

    // The single entry point of room components.
    void RaiseInteraction(const UIInteraction& interaction) { events.RaiseInteraction(interaction); }
    void EnterLevel(std::shared_ptr<Data::LevelData> levelConfig, Platform::GameObject* levelRoot);
    // Nothing when another level's root owns the system now.
    void ExitLevel(Platform::GameObject* levelRoot);
    void InitializeLevel();
    void SetConfig(std::shared_ptr<Data::LevelData> levelConfig) { config = std::move(levelConfig); }
    // Takes a scene carrier's settings and initialises the level; the save stays loaded once.
    void ApplySceneSettings(const LevelSystem* sceneSystem);

    bool TryGetObject(std::string_view objectId, LevelObjectControl*& levelObject) const;
    bool SetObjectActive(std::string_view objectId, bool active);
    bool IsObjectActive(std::string_view objectId) const;
    void MarkItemPicked(std::string_view itemName);
    bool IsItemPicked(std::string_view itemName) const;
    void SetItemUseState(std::string_view useStateId, bool used);
    bool IsItemUseState(std::string_view useStateId) const;

    // Forward to the instance; nothing without one.
    static void Register(LevelObjectControl* levelObject);
    static void Unregister(LevelObjectControl* levelObject);

    void Init() override;
    void Recycle() override;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("config", config);
        v.Field("loadSaveOnAwake", loadSaveOnAwake);
        v.Field("warnDuplicateObjectIds", warnDuplicateObjectIds);
    }

protected:
    void Awake() override;

private:
    void RegisterObject(LevelObjectControl* levelObject);
    void UnregisterObject(LevelObjectControl* levelObject);
    void RefreshObjectRegistry();
    void ApplyObjectStates();
    void UpdateSelectionFromInteraction(const UIInteraction& interaction);
    void ClearCurrentLevelState();

    LevelEventBus events;
    std::map<std::string, Platform::Ref<LevelObjectControl>, std::less<>> objects;
    Platform::Ref<Platform::GameObject> currentLevelRoot;
    bool hasLoadedSave = false;
    std::string currentSelectedTargetId;
    // Set while the root system adds its instance, so that its Awake claims the slot.
    inline static RunState<bool> installing = false;
};

} // namespace Kestrel
