#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/math/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/EnumTraits.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UIEvent.h"

#include <functional>

namespace Platform {

class Graphic;

enum class ButtonTransition { None, ColorTint };

template <> struct EnumTraits<ButtonTransition> {
    static constexpr std::array names{std::string_view("None"), std::string_view("ColorTint")};
};
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// Tints of the button's target graphic per state, fading over `fadeDuration` seconds
// of real time.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.961f, 0.961f, 0.961f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    void Fields(FieldVisitor& v) {
        v.Field("normalColor", normalColor);
        v.Field("highlightedColor", highlightedColor);
        v.Field("pressedColor", pressedColor);
        v.Field("disabledColor", disabledColor);
        v.Field("colorMultiplier", colorMultiplier);
        v.Field("fadeDuration", fadeDuration);
    }
};

// A clickable element: `onClick` runs on a click while the button is interactable
// (its own flag and every canvas group above it). Held, it looks pressed: tinted with the
// colour transition, and drawn a little smaller.
class Button final : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerClickHandler {
public:
    UIEvent onClick;
    // Runs after every click that reached a button's onClick: where the game plays its click.
    inline static std::function<void(const Button&)> clicked;
    ButtonTransition transition = ButtonTransition::ColorTint;
    ColorBlock colors;
    // While held, the target graphic and what lies under it are drawn at this scale about their
    // centre, whatever the transition; 1 keeps them as they are.
    float pressedScale = 0.94f;
    // Empty: the graphic on the same object.
    Ref<Graphic> targetGraphic;

    // A click from elsewhere than the pointer (a key): onClick and `clicked`, when interactable.
    void Click();
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const;
    SelectionState CurrentSelectionState() const;

    void Fields(FieldVisitor& v);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Its per-frame refresh only follows changes made in frames, which the host follows with one more.
    FrameNeed FramesNeeded() const override { return FrameNeed::None; }
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    // Tints the target for the current state; `instant` skips the fade.
    void ApplyState(bool instant);

    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool applied_ = false;
    SelectionState appliedState_ = SelectionState::Normal;
};

} // namespace Platform
