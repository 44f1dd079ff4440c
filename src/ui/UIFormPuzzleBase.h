#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIEvent.h"
#include "ui/UIFormFloat.h"

#include <string>

namespace Kestrel::UI {

// A close-up puzzle screen opened from a room object. It completes at most once until it is
// reset, announcing the completion on the level event bus, and goes back to the pool of
// "UI/Puzzle/" + its registered kind's name (its class name) when it closes. Puzzles do not take
// the UI event ticks of other forms.
class UIFormPuzzleBase : public UIFormFloat {
public:
    std::string puzzleId;
    bool raiseLevelEvent = true;
    bool closeOnComplete = false;
    // The one on the puzzle's own object when empty.
    Platform::Ref<Platform::CanvasGroup> canvasGroup;
    // Fit MainTF to the screen at creation and at every show.
    bool autoInitUIScale = true;
    Platform::UIEvent onPuzzleCompleted;
    // Invoked on every close, a repeated one included; the puzzle opener listens at run time.
    Platform::UIEvent onPuzzleClosed;

    // `puzzleId` as typed when not blank, else the name of the puzzle's object.
    std::string PuzzleId() const;
    bool IsCompleted() const { return isCompleted; }
    Platform::UIEvent& OnPuzzleCompleted() { return onPuzzleCompleted; }
    Platform::UIEvent& OnPuzzleClosed() { return onPuzzleClosed; }

    virtual void ResetPuzzle();
    // Whether the screen still holds something to solve, by the level's records; the reveal
    // of what is left asks the screen's template. The base holds nothing of its own.
    virtual bool HoldsSomethingLeft() const { return false; }
    void OnShow() override;
    void OnHide() override;
    // Invokes onPuzzleClosed, then recycles the screen into its pool; a screen that waits in
    // the pool already (closed twice in one opening) is not entered again. Without a UI system
    // the screen is destroyed.
    void OnClose() override;
    // A close-up closes on the back key, back to the room.
    UIBackKey BackKey() const override { return UIBackKey::Close; }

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

    // Adds `method` to the button's clicks once, however often it is bound.
    template <class R> static void AddButton(Platform::Button* button, R* receiver, void (R::*method)()) {
        if (!button || !receiver)
            return;
        button->onClick.RemoveListener(receiver, method);
        button->onClick.AddListener(receiver, method);
    }
    template <class R> static void RemoveButton(Platform::Button* button, R* receiver, void (R::*method)()) {
        if (button && receiver)
            button->onClick.RemoveListener(receiver, method);
    }

private:
    void BindBaseButtons();
    void UnbindBaseButtons();

    bool isCompleted = false;
};

} // namespace Kestrel::UI
