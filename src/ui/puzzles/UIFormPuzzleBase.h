#pragma once

#include "platform/content/DesignerEvent.h"
#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIEvent.h"
#include "ui/UIFormFloat.h"

#include <string>

namespace Kestrel::UI {

// The base of the close-up puzzle screens: a puzzle id, a completed flag set once per reset and
// announced on the level event bus, "completed" and "closed" events, interactivity through a
// canvas group, and the return to the pool of "UI/Puzzle/" + the screen's class name on close.
// Puzzles do not take the UI event ticks of other forms.
class UIFormPuzzleBase : public UIFormFloat {
public:
    std::string puzzleId;
    bool raiseLevelEvent = true;
    bool closeOnComplete = false;
    // The one on the puzzle's own object when empty.
    Platform::Ref<Platform::CanvasGroup> canvasGroup;
    // Fit MainTF to the screen when created and at every show.
    bool autoInitUIScale = true;
    Platform::DesignerEvent onPuzzleCompleted;
    // On every close; the puzzle opener listens at run time.
    Platform::UIEvent onPuzzleClosed;

    // `puzzleId` as given when not blank, else the name of the puzzle's object.
    std::string PuzzleId() const;
    bool IsCompleted() const { return isCompleted; }
    Platform::DesignerEvent& OnPuzzleCompleted() { return onPuzzleCompleted; }
    Platform::UIEvent& OnPuzzleClosed() { return onPuzzleClosed; }

    // Not completed, interactable again.
    virtual void ResetPuzzle();
    void OnShow() override;
    void OnHide() override;
    // Invokes onPuzzleClosed, then recycles the screen into its pool (destroys it without a UI
    // system). A screen already back in the pool is not entered a second time.
    void OnClose() override;

    void Fields(Platform::FieldVisitor& v);

protected:
    void Awake() override;
    void OnDestroy() override;
    // Once per reset: completed, announced as PuzzleCompleted, onPuzzleCompleted invoked, and
    // closed when closeOnComplete is set.
    void CompletePuzzle();
    void SetInteractable(bool state);
    void SetVisible(bool state);
    void ApplyUISystemScale(bool isPosition);
    void AutoBindBaseReferences();

private:
    void BindBaseButtons();
    void UnbindBaseButtons();

    bool isCompleted = false;
};

} // namespace Kestrel::UI
