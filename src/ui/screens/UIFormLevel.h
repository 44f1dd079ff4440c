#pragma once

#include "data/LevelData.h"
#include "level/UIInteraction.h"
#include "platform/content/FieldVisitor.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "ui/UIFormFloat.h"

#include <memory>

namespace Kestrel::UI {

// The screen of one room: while it is active its level is entered in the level system and the
// room's interactions reach OnInteraction; deactivating or closing it leaves the level.
class UIFormLevel : public UIFormFloat {
public:
    std::shared_ptr<Data::LevelData> levelData;
    // The screen's own object when empty.
    Platform::Ref<Platform::GameObject> levelRoot;
    bool enterOnEnable = true;

    Platform::RoutineHandle enterRoutine;
    bool isEntered = false;
    bool isListening = false;

    const std::shared_ptr<Data::LevelData>& LevelData() const { return levelData; }
    Platform::GameObject* LevelRoot() const { return levelRoot ? levelRoot.Get() : gameObject(); }

    // Takes effect at the next entering.
    void Configure(std::shared_ptr<Data::LevelData> data) { levelData = std::move(data); }
    void EnterLevel();
    void ExitLevel();
    void OnClose() override;
    // The room itself: the back key closes what lies over it, never the room.
    UIBackKey BackKey() const override { return UIBackKey::PassBelow; }

    void Fields(Platform::FieldVisitor& v) {
        UIFormFloat::Fields(v);
        v.Field("levelData", levelData);
        v.Field("levelRoot", levelRoot);
        v.Field("enterOnEnable", enterOnEnable);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual void OnLevelEntered() {}
    virtual void OnLevelExited() {}
    virtual void OnInteraction(const UIInteraction&) {}

private:
    Platform::Routine EnterWhenLevelSystemExists();
    void HandleInteraction(const UIInteraction& interaction) { OnInteraction(interaction); }
    void Leave();
};

} // namespace Kestrel::UI
