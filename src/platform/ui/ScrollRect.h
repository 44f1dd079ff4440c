#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

// A vertical scroll view: the content moves inside the viewport by dragging and by
// the wheel, kept so that it never leaves a gap at the top or bottom, and whatever
// lies outside the viewport is clipped (drawing and pointer events alike).
class ScrollRect final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    Ref<RectTransform> content;
    // Empty: this object's own rectangle.
    Ref<RectTransform> viewport;
    // UI units moved per wheel notch.
    float scrollSensitivity = 60;

    RectTransform* ViewportRect() const;

    void Fields(FieldVisitor& v) {
        v.Field("content", content);
        v.Field("viewport", viewport);
        v.Field("scrollSensitivity", scrollSensitivity);
    }
    // 0 shows the content's bottom, 1 its top; a content no taller than the viewport reads 1.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

protected:
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

private:
    // Moves the content by `worldDelta` screen pixels upwards, within its bounds.
    void MoveContent(float worldDelta);

    bool dragging_ = false;
};

} // namespace Platform
