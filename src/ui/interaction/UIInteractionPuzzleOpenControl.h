#pragma once

#include "level/LevelInteractionListening.h"
#include "level/LevelObjectControl.h"
#include "level/OwnerHighlightClearing.h"
#include "level/UIInteractionControl.h"
#include "level/UIInteractionHighlight.h"
#include "platform/content/DesignerEvent.h"
#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "ui/UICSLayer.h"
#include "ui/UIFormPuzzleBase.h"
#include "ui/interaction/UIInteractionPuzzleType.h"

#include <string>

namespace Kestrel {

// A room object that opens a close-up puzzle screen: a click on it (a Click on the level event
// bus) creates the configured screen and shows it; while it is open, further clicks open no
// second one.
class UIInteractionPuzzleOpenControl : public Platform::Component {
public:
    // Trimmed when used.
    std::string targetId;
    UIInteractionPuzzleType puzzleType = UIInteractionPuzzleType::PasswordDoor;
    UI::UICSLayer layer = UI::UICSLayer::LayerFloating;
    bool resetOnOpen = true;
    bool ignoreWhenOpened = true;
    Platform::DesignerEvent onPuzzleOpened;
    bool clearOwnerHighlightWhenOpenPuzzle = true;
    // The ones on the same object when empty.
    Platform::Ref<UIInteractionHighlight> ownerHighlight;
    Platform::Ref<LevelObjectControl> levelObject;
    Platform::Ref<UIInteractionControl> interactionControl;

    // The screen this control opened and that is not closed yet.
    UI::UIFormPuzzleBase* ActivePuzzle() const { return activePuzzle.Get(); }
    Platform::DesignerEvent& OnPuzzleOpened() { return onPuzzleOpened; }
    UIInteractionPuzzleType PuzzleType() const { return puzzleType; }
    void SetPuzzleType(UIInteractionPuzzleType type) { puzzleType = type; }
    bool IsListening() const { return listening.IsListening(); }
    std::string ResolveTargetId() const;

    // The shown screen: the open one again when it still shows (and ignoreWhenOpened is set),
    // else a new one, reset and shown; nullptr, with a warning, when there is none.
    UI::UIFormPuzzleBase* OpenPuzzle();

    void Fields(Platform::FieldVisitor& v) {
        v.Field("targetId", targetId);
        v.Field("puzzleType", puzzleType);
        v.Field("layer", layer);
        v.Field("resetOnOpen", resetOnOpen);
        v.Field("ignoreWhenOpened", ignoreWhenOpened);
        v.Field("onPuzzleOpened", onPuzzleOpened);
        v.Field("clearOwnerHighlightWhenOpenPuzzle", clearOwnerHighlightWhenOpenPuzzle);
        v.Field("ownerHighlight", ownerHighlight);
        v.Field("levelObject", levelObject);
        v.Field("interactionControl", interactionControl);
    }

protected:
    void Awake() override { FindReferences(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FindReferences();
    void WarnConflicts() const;
    void OnInteraction(const UIInteraction& interaction);
    void ClearOwnerHighlight();
    void BindActivePuzzle(UI::UIFormPuzzleBase* puzzle);
    void ForgetActivePuzzle();

    Platform::Ref<UI::UIFormPuzzleBase> activePuzzle;
    LevelInteractionListening listening;
    OwnerHighlightClearing highlightClearing;
};

} // namespace Kestrel
