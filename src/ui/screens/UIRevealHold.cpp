#include "ui/screens/UIRevealHold.h"

#include "platform/runtime/Time.h"
#include "ui/screens/RoomReveal.h"

namespace Kestrel::UI {

void UIRevealHold::OnDisable() {
    Release();
}

void UIRevealHold::Update() {
    if (pressed_ && Platform::Time::UnscaledTime() - pressedAt_ >= holdSeconds)
        RoomReveal::SetHeld(this, true);
}

void UIRevealHold::OnPointerDown(Platform::PointerEventData&) {
    pressed_ = true;
    pressedAt_ = Platform::Time::UnscaledTime();
    if (holdSeconds <= 0)
        RoomReveal::SetHeld(this, true);
}

void UIRevealHold::OnPointerUp(Platform::PointerEventData&) {
    Release();
}

void UIRevealHold::OnPointerExit(Platform::PointerEventData&) {
    Release();
}

void UIRevealHold::Release() {
    pressed_ = false;
    RoomReveal::SetHeld(this, false);
}

} // namespace Kestrel::UI
