#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/math/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/tween/TweenSequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

#include <string>
#include <string_view>

namespace Kestrel::UI {

class UIFormPuzzlePasswordDoor;

// One key of the password door's keypad: a tap flashes an overlay over the key and passes the
// key's value to the door: a digit to type, "*" to clear, "#" to enter. Door, button and overlay are
// found when left empty, and an overlay is made when the key has none, so that a plain button
// with a digit label serves as a key.
class UIFormPuzzlePasswordDoorItem : public Platform::Component {
public:
    Platform::Ref<Platform::Button> button;
    // A digit, "*" or "#"; empty: taken from the key's label, else from its object's name.
    std::string value;
    Platform::Ref<Platform::CanvasGroup> groupCanvas;
    Platform::Color flashColor{1, 1, 1, 0.65f};
    float fadeInDuration = 0.06f;
    float fadeOutDuration = 0.16f;
    bool useUnscaledTime = true;
    // The first door among the key's parents when empty.
    Platform::Ref<UIFormPuzzlePasswordDoor> owner;

    const std::string& Value() const { return value; }
    void SetValue(std::string_view newValue) { value = std::string(newValue); }
    Platform::CanvasGroup* GroupCanvas() const { return groupCanvas.Get(); }
    // Stores the overlay and prepares it (flash colour, hidden, raycast rule).
    void SetGroupCanvas(Platform::CanvasGroup* canvas);

    // Called by the door for each of its bindings: arguments that are given (an empty value is
    // not) replace the key's own, then the references are found and the button bound.
    void Init(UIFormPuzzlePasswordDoor* puzzle, Platform::Button* ownerButton, std::string_view digitValue);
    void Init(Platform::Button* ownerButton) { Init(owner.Get(), ownerButton, value); }

    // The button's click: flash, then type the digit, clear or enter the input.
    void OnClick();
    // Restarts the overlay's fade up and down from alpha 0.
    void PlayFlash();
    // The key's value as typed: a digit, "*", "#", another trimmed text, or empty.
    std::string ResolveValue() const;
    // Blank → empty; a text holding '#' → "#", else one holding '*' → "*"; else the text's last
    // digit when it is not a single digit itself; else the trimmed text.
    static std::string NormalizeValue(std::string_view raw);
    // Exactly one character '0' to '9'.
    static bool IsSingleDigit(std::string_view text);

    void Fields(Platform::FieldVisitor& v);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FindReferences();
    Platform::CanvasGroup* FindOverlay() const;
    Platform::CanvasGroup* CreateOverlay();
    void PrepareGroupCanvas();
    // An overlay on the key's or the button's own object takes taps; any other never does.
    void ApplyRaycastRule();
    void BindButton();
    void UnbindButton();
    void KillFlash();
    void HideOverlay();

    Platform::TweenSequence flashTween;
};

} // namespace Kestrel::UI
