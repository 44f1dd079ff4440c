#include "platform/ui/Button.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Platform {

void Button::Fields(FieldVisitor& v) {
    v.Field("interactable", interactable_);
    v.Field("transition", transition);
    v.Field("colors", colors);
    v.Field("pressedScale", pressedScale);
    v.Field("targetGraphic", targetGraphic);
    v.Field("onClick", onClick.calls);
}

void Button::SetInteractable(bool interactable) {
    if (interactable_ == interactable)
        return;
    interactable_ = interactable;
    ApplyState(false);
}

bool Button::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

SelectionState Button::CurrentSelectionState() const {
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_)
        return SelectionState::Pressed;
    if (pointerInside_)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Button::ApplyState(bool instant) {
    const SelectionState state = CurrentSelectionState();
    if (applied_ && state == appliedState_ && !instant)
        return;
    applied_ = true;
    appliedState_ = state;
    Graphic* target = targetGraphic.Get();
    if (!target)
        target = GetComponent<Graphic>();
    if (!target)
        return;
    target->SetPressedScale(state == SelectionState::Pressed ? pressedScale : 1);
    if (transition != ButtonTransition::ColorTint)
        return;
    Color tint = colors.normalColor;
    switch (state) {
    case SelectionState::Normal:
        break;
    case SelectionState::Highlighted:
        tint = colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        tint = colors.pressedColor;
        break;
    case SelectionState::Disabled:
        tint = colors.disabledColor;
        break;
    }
    const float m = colors.colorMultiplier;
    target->CrossFadeColor(Color(tint.r * m, tint.g * m, tint.b * m, tint.a * m),
                           instant ? 0 : colors.fadeDuration, true);
}

void Button::OnEnable() {
    ApplyState(true);
}

void Button::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    ApplyState(true);
}

void Button::Update() {
    // Canvas groups may change interactability without telling the button.
    ApplyState(false);
}

void Button::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    ApplyState(false);
}

void Button::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    ApplyState(false);
}

void Button::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyState(false);
}

void Button::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyState(false);
}

void Button::OnPointerClick(PointerEventData&) {
    Click();
}

void Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    onClick.Invoke();
    if (clicked)
        clicked(*this);
}

} // namespace Platform
