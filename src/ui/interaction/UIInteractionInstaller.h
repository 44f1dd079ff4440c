#pragma once

#include "level/LevelObjectControl.h"
#include "level/UIInteractionAudioControl.h"
#include "level/UIInteractionControl.h"
#include "level/UIInteractionGlobalBoolControl.h"
#include "level/UIInteractionHighlight.h"
#include "level/UIInteractionSelectGroup.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Image.h"
#include "ui/interaction/UIInteractionItemPickup.h"
#include "ui/interaction/UIInteractionItemUseTarget.h"
#include "ui/interaction/UIInteractionPuzzleOpenControl.h"
#include "ui/interaction/UIInteractionTipControl.h"

#include <string>
#include <string_view>
#include <vector>

namespace Kestrel::Tool {

// One finding of the interaction-object check.
struct InteractionFinding {
    Platform::LogLevel level;
    std::string message;
};

// The authoring tool of room objects: installs the right set of room components on its own
// object in one step and checks an object against the rules that make room interaction work (a
// hit image that takes pointer rays, at most one click behaviour, a level id, control and
// highlight for what acts through the level, a selection group on the parent). Every message
// goes to the log with the installer as context. At run time it does nothing.
class UIInteractionInstaller : public Platform::Component {
public:
    static constexpr std::string_view HitImageName = "交互命中图";

    bool HasLevelObject() const { return Has<LevelObjectControl>(); }
    bool HasInteractable() const { return Has<UIInteractionControl>(); }
    bool HasHighlight() const { return Has<UIInteractionHighlight>(); }
    bool HasTipPopup() const { return Has<UIInteractionTipControl>(); }
    bool HasPuzzleOpen() const { return Has<UIInteractionPuzzleOpenControl>(); }
    bool HasItemPickup() const { return Has<UIInteractionItemPickup>(); }
    bool HasGlobalBoolControl() const { return Has<UIInteractionGlobalBoolControl>(); }
    bool HasInteractionAudio() const { return Has<UIInteractionAudioControl>(); }
    // An image on the object or any of its children, inactive ones included.
    bool HasHitImage() const;
    // Something was added or changed since the object was loaded.
    bool IsDirty() const { return dirty; }

    // Each install adds what is missing and returns the component it is about; when it refuses,
    // the component of that kind already on the object (perhaps none).
    UIInteractionControl* InstallBaseInteraction();
    UIInteractionTipControl* InstallClickTip();
    UIInteractionPuzzleOpenControl* InstallPasswordDoorPuzzle();
    UIInteractionPuzzleOpenControl* InstallWindowsPuzzle();
    UIInteractionPuzzleOpenControl* InstallFloorPuzzle();
    UIInteractionPuzzleOpenControl* InstallDeskPuzzle();
    UIInteractionPuzzleOpenControl* InstallBedPuzzle();
    UIInteractionPuzzleOpenControl* InstallPuzzleOpen(UIInteractionPuzzleType puzzleType);
    UIInteractionItemPickup* InstallItemPickup();
    // A use target is no click behaviour: it conflicts with none.
    UIInteractionItemUseTarget* InstallItemUseTarget();
    UIInteractionGlobalBoolControl* InstallGlobalBoolToggle();
    UIInteractionAudioControl* InstallInteractionAudio();
    // The first image on the object or its children made a ray target, else a new transparent
    // child named HitImageName that fills the object.
    Platform::Image* AddHitImage();
    // On the parent, or on the object itself without one.
    UIInteractionSelectGroup* AddSelectionGroupToParent();
    // Logs the findings of CheckObject for the installer's object.
    std::vector<InteractionFinding> CheckInteractionObject() const;

    // The findings for `object`, in the order the rules are checked; the last is the
    // information "交互物检查通过。" when no rule found an error.
    static std::vector<InteractionFinding> CheckObject(const Platform::GameObject& object);

private:
    template <class T> bool Has() const { return GetComponent<T>() != nullptr; }
    template <class T> T* AddComponentIfMissing(Platform::GameObject& object);
    // True (with the error logged) when another click behaviour than the one at `installing`,
    // in the order of the behaviours, is on the object.
    bool BlockClickBehaviorConflict(std::size_t installing) const;
    void MarkDirty() { dirty = true; }

    bool dirty = false;
};

} // namespace Kestrel::Tool
