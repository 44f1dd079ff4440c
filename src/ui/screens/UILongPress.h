#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/math/Vector2.h"
#include "platform/runtime/Component.h"
#include "platform/ui/PointerHandlers.h"

#include <string>

namespace Kestrel::UI {

// A finger held still on the object for `holdSeconds`: on a bag slot the item's card shows, on a
// room object its name, beside it, until the finger lifts. The press then ends in no tap.
class UILongPress : public Platform::Component,
                    public Platform::IPointerDownHandler,
                    public Platform::IPointerUpHandler,
                    public Platform::IPointerExitHandler {
public:
    float holdSeconds = 0.5f;
    // What the name shows; empty: the room object's id, else the object's name.
    std::string displayName;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("holdSeconds", holdSeconds);
        v.Field("displayName", displayName);
    }

    // The name the long press shows on a room object.
    std::string DisplayName() const;

protected:
    void OnDisable() override;
    void Update() override;
    // Frames only while held, for the time to count.
    Platform::FrameNeed FramesNeeded() const override {
        return pressed_ ? Platform::FrameNeed::EveryFrame : Platform::FrameNeed::None;
    }
    void OnPointerDown(Platform::PointerEventData& eventData) override;
    void OnPointerUp(Platform::PointerEventData& eventData) override;
    void OnPointerExit(Platform::PointerEventData& eventData) override;

private:
    void Fire();
    void Release();
    // The id of this object's floating name.
    std::string FloatingId() const;

    bool pressed_ = false;
    bool shownName_ = false;
    double pressedAt_ = 0;
    Platform::Vector2 pressPosition_;
};

} // namespace Kestrel::UI
