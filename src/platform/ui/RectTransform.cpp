#include "platform/ui/RectTransform.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"

namespace Platform {

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
}

Vector2 RectTransform::OffsetMin() const {
    return anchoredPosition_ - sizeDelta_ * pivot_;
}

Vector2 RectTransform::OffsetMax() const {
    return anchoredPosition_ + sizeDelta_ * (Vector2{1, 1} - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 change = v - OffsetMin();
    sizeDelta_ = sizeDelta_ - change;
    anchoredPosition_ = anchoredPosition_ + change * (Vector2{1, 1} - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 change = v - OffsetMax();
    sizeDelta_ = sizeDelta_ + change;
    anchoredPosition_ = anchoredPosition_ + change * pivot_;
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const ParentSpace parent = GetParentSpace();
    if (axis == RectAxis::Horizontal)
        sizeDelta_.x = size - parent.size.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - parent.size.y * (anchorMax_.y - anchorMin_.y);
}

bool RectTransform::IsCanvasDriven() const {
    const Canvas* canvas = Parts().canvas;
    return canvas && canvas->IsRootCanvas();
}

RectTransform* RectTransform::ParentRect() const {
    const GameObject* parent = gameObject()->Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

RectTransform::ParentSpace RectTransform::GetParentSpace() const {
    const RectTransform* parent = ParentRect();
    if (!parent)
        return ParentSpace{{0, 0},
                           {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}};
    const Rect rect = parent->GetRect();
    return ParentSpace{rect.Min(), rect.Size(), parent->Position(), parent->LossyScale()};
}

Vector2 RectTransform::SizeIn(const ParentSpace& parent) const {
    if (IsCanvasDriven()) {
        const float scale = Parts().canvas->ScaleFactor();
        return Vector2{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())} *
               (1 / scale);
    }
    return parent.size * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Vector3 RectTransform::LocalPositionIn(const ParentSpace& parent) const {
    if (IsCanvasDriven())
        return Vector3{Screen::Width() / 2.0f, Screen::Height() / 2.0f, 0};
    const Vector2 reference = parent.min + parent.size * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
    const Vector2 p = reference + anchoredPosition_;
    return Vector3{p.x, p.y, z_};
}

Vector3 RectTransform::ScaleSelf() const {
    if (IsCanvasDriven()) {
        const float scale = Parts().canvas->ScaleFactor();
        return Vector3{scale, scale, scale};
    }
    return localScale_;
}

Rect RectTransform::GetRect() const {
    const Vector2 size = Size();
    const Vector2 pivot = IsCanvasDriven() ? Vector2{0.5f, 0.5f} : pivot_;
    return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::Size() const {
    return SizeIn(GetParentSpace());
}

Vector3 RectTransform::LocalPosition() const {
    return LocalPositionIn(GetParentSpace());
}

void RectTransform::SetLocalPosition(Vector3 v) {
    const ParentSpace parent = GetParentSpace();
    const Vector2 reference = parent.min + parent.size * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
    anchoredPosition_ = v.XY() - reference;
    z_ = v.z;
}

Vector3 RectTransform::LocalScale() const {
    return ScaleSelf();
}

Vector3 RectTransform::Position() const {
    const ParentSpace parent = GetParentSpace();
    const Vector3 local = LocalPositionIn(parent);
    return Vector3{parent.worldPosition.x + parent.worldScale.x * local.x,
                   parent.worldPosition.y + parent.worldScale.y * local.y, parent.worldPosition.z + local.z};
}

void RectTransform::SetPosition(Vector3 world) {
    const ParentSpace parent = GetParentSpace();
    const auto inverse = [](float v, float scale) { return scale != 0 ? v / scale : 0.0f; };
    SetLocalPosition(Vector3{inverse(world.x - parent.worldPosition.x, parent.worldScale.x),
                             inverse(world.y - parent.worldPosition.y, parent.worldScale.y),
                             world.z - parent.worldPosition.z});
}

Vector3 RectTransform::LossyScale() const {
    const Vector3 own = ScaleSelf();
    const RectTransform* parent = ParentRect();
    if (!parent)
        return own;
    const Vector3 above = parent->LossyScale();
    return Vector3{above.x * own.x, above.y * own.y, above.z * own.z};
}

Rect RectTransform::WorldRect() const {
    const Vector3 position = Position();
    const Vector3 scale = LossyScale();
    const Rect local = GetRect();
    return Rect{position.x + local.x * scale.x, position.y + local.y * scale.y, local.width * scale.x,
                local.height * scale.y};
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    const Rect world = WorldRect();
    const float z = Position().z;
    corners[0] = Vector3{world.x, world.y, z};
    corners[1] = Vector3{world.x, world.y + world.height, z};
    corners[2] = Vector3{world.x + world.width, world.y + world.height, z};
    corners[3] = Vector3{world.x + world.width, world.y, z};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    return WorldRect().Contains(screen);
}

Vector2 RectTransform::ScreenPointToLocalPoint(Vector2 screen) const {
    const Vector3 position = Position();
    const Vector3 scale = LossyScale();
    const auto inverse = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    return Vector2{inverse(screen.x - position.x, scale.x), inverse(screen.y - position.y, scale.y)};
}

const UIParts& RectTransform::Parts() const {
    parts_.Refresh(*gameObject());
    return parts_;
}

} // namespace Platform
