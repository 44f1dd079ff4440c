#include "platform/ui/ScrollRect.h"

#include "platform/ui/PointerEventData.h"

#include <algorithm>

namespace Platform {

RectTransform* ScrollRect::ViewportRect() const {
    if (RectTransform* v = viewport.Get())
        return v;
    return RectTransform::Of(gameObject());
}

float ScrollRect::VerticalNormalizedPosition() const {
    const RectTransform* view = ViewportRect();
    const RectTransform* body = content.Get();
    if (!view || !body)
        return 1;
    const Rect v = view->WorldRect(), c = body->WorldRect();
    const float hidden = c.height - v.height;
    if (hidden <= 0)
        return 1;
    return std::clamp((v.y - c.y) / hidden, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    const RectTransform* view = ViewportRect();
    RectTransform* body = content.Get();
    if (!view || !body)
        return;
    const Rect v = view->WorldRect(), c = body->WorldRect();
    const float hidden = std::max(0.0f, c.height - v.height);
    const float wantedBottom =
        hidden > 0 ? v.y - std::clamp(value, 0.0f, 1.0f) * hidden : v.Max().y - c.height;
    MoveContent(wantedBottom - c.y);
}

void ScrollRect::MoveContent(float worldDelta) {
    const RectTransform* view = ViewportRect();
    RectTransform* body = content.Get();
    if (!view || !body)
        return;
    const Rect v = view->WorldRect(), c = body->WorldRect();
    // Keep the content's top at or above the viewport's top, and its bottom at or below the
    // viewport's bottom when it is taller; a short content stays at the top.
    const float lowestBottom = v.Max().y - c.height;
    const float highestBottom = c.height > v.height ? v.y : lowestBottom;
    const float bottom = std::clamp(c.y + worldDelta, lowestBottom, highestBottom);
    const float scale = body->LossyScale().y;
    if (scale == 0)
        return;
    Vector2 position = body->AnchoredPosition();
    position.y += (bottom - c.y) / scale;
    body->SetAnchoredPosition(position);
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (dragging_)
        MoveContent(eventData.delta.y);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    const RectTransform* body = content.Get();
    const float scale = body ? body->LossyScale().y : 1;
    // The wheel turned away from the user (y > 0) shows what lies above.
    MoveContent(-eventData.scrollDelta.y * scrollSensitivity * scale);
}

} // namespace Platform
