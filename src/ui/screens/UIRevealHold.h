#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Component.h"
#include "platform/ui/PointerHandlers.h"

namespace Kestrel::UI {

// Holds the reveal of what is left (RoomReveal) while the pointer is held on this object: on an
// empty spot of the room after `holdSeconds`, on the reveal button at once. Releasing, or moving
// off, ends it.
class UIRevealHold : public Platform::Component,
                     public Platform::IPointerDownHandler,
                     public Platform::IPointerUpHandler,
                     public Platform::IPointerExitHandler {
public:
    float holdSeconds = 0.5f;

    void Fields(Platform::FieldVisitor& v) { v.Field("holdSeconds", holdSeconds); }

protected:
    void OnDisable() override;
    void Update() override;
    // Frames only while held, for the half second to count.
    Platform::FrameNeed FramesNeeded() const override {
        return pressed_ ? Platform::FrameNeed::EveryFrame : Platform::FrameNeed::None;
    }
    void OnPointerDown(Platform::PointerEventData& eventData) override;
    void OnPointerUp(Platform::PointerEventData& eventData) override;
    void OnPointerExit(Platform::PointerEventData& eventData) override;

private:
    void Release();

    bool pressed_ = false;
    double pressedAt_ = 0;
};

} // namespace Kestrel::UI
