#include "platform/ui/RectTransform.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"

#include <typeinfo>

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
    const Vector2 parent = ParentSize();
    if (axis == RectAxis::Horizontal)
        sizeDelta_.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
}

RectTransform* RectTransform::Of(const GameObject* object) {
    if (!object)
        return nullptr;
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* c = object->GetComponentAt(i);
        // The class is final: the exact type tells, without a cast through the hierarchy.
        if (typeid(*c) == typeid(RectTransform) && !c->IsDestroyRequested())
            return static_cast<RectTransform*>(c);
    }
    return nullptr;
}

RectTransform* RectTransform::ParentRect() const {
    const GameObject* parent = gameObject()->Parent();
    if (!parent)
        return nullptr;
    if (parent == cachedParentObject_)
        if (RectTransform* cached = cachedParent_.Get(); cached && !cached->IsDestroyRequested())
            return cached;
    cachedParentObject_ = parent;
    cachedParent_ = Of(parent);
    return cachedParent_.Get();
}

Vector2 RectTransform::ParentSize() const {
    if (const RectTransform* parent = ParentRect())
        return parent->Size();
    return Vector2{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

RectTransform::ParentSpace RectTransform::GetParentSpace() const {
    const RectTransform* parent = ParentRect();
    if (!parent)
        return ParentSpace{{0, 0},
                           {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}};
    const Rect rect = parent->GetRect();
    return ParentSpace{rect.Min(), rect.Size(), parent->Position(), parent->LossyScale()};
}

RectTransform::Placement RectTransform::PlaceIn(Vector2 parentMin, Vector2 parentSize,
                                                const UIParts& parts) const {
    if (const Canvas* canvas = parts.canvas; canvas && canvas->IsRootCanvas()) {
        const float scale = canvas->ScaleFactor();
        const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
        const Vector2 centre = screen * 0.5f + canvas->ViewOffset() * scale;
        return Placement{screen * (1 / scale), Vector3{centre.x, centre.y, 0}, Vector3{scale, scale, scale},
                         Vector2{0.5f, 0.5f}};
    }
    const Vector2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    const Vector2 reference = parentMin + parentSize * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
    const Vector2 p = reference + anchoredPosition_;
    return Placement{size, Vector3{p.x, p.y, z_}, Vector3{localScale_.x, localScale_.y, 1}, pivot_};
}

Vector2 RectTransform::SizeInParent(Vector2 parentSize, const UIParts& parts) const {
    return PlaceIn(Vector2{}, parentSize, parts).size;
}

Rect RectTransform::GetRect() const {
    const Placement place = PlaceIn(Vector2{}, ParentSize());
    return Rect{-place.pivot.x * place.size.x, -place.pivot.y * place.size.y, place.size.x, place.size.y};
}

Vector2 RectTransform::Size() const {
    return SizeInParent(ParentSize());
}

Vector3 RectTransform::LocalPosition() const {
    const ParentSpace parent = GetParentSpace();
    return PlaceIn(parent.min, parent.size).localPosition;
}

void RectTransform::SetLocalPosition(Vector3 v) {
    const ParentSpace parent = GetParentSpace();
    const Vector2 reference = parent.min + parent.size * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
    anchoredPosition_ = v.XY() - reference;
    z_ = v.z;
}

Vector3 RectTransform::LocalScale() const {
    return PlaceIn(Vector2{}, Vector2{}).scale;
}

Vector3 RectTransform::Position() const {
    const ParentSpace parent = GetParentSpace();
    const Vector3 local = PlaceIn(parent.min, parent.size).localPosition;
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

void RectTransform::SetParent(GameObject* parent, KeepPlacement keep) {
    GameObject* object = gameObject();
    const Vector3 position = Position();
    const Vector3 scale = LossyScale();
    object->SetParent(parent);
    if (keep == KeepPlacement::Local || object->Parent() != parent)
        return;
    const RectTransform* newParent = ParentRect();
    const Vector3 above = newParent ? newParent->LossyScale() : Vector3{1, 1, 1};
    // Under a parent of scale 0 no scale shows the old size; the local one is kept.
    const auto keepScale = [](float world, float parentScale, float local) {
        return parentScale != 0 ? world / parentScale : local;
    };
    const Vector3 local = LocalScale();
    SetLocalScale(Vector3{keepScale(scale.x, above.x, local.x), keepScale(scale.y, above.y, local.y), 1});
    SetPosition(position);
}

Vector3 RectTransform::LossyScale() const {
    const Vector3 own = LocalScale();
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

void RectTransform::Fields(FieldVisitor& v) {
    v.Field("anchorMin", anchorMin_);
    v.Field("anchorMax", anchorMax_);
    v.Field("pivot", pivot_);
    v.Field("anchoredPosition", anchoredPosition_);
    v.Field("sizeDelta", sizeDelta_);
    v.Field("localScale", localScale_);
}

const UIParts& RectTransform::Parts() const {
    parts_.Refresh(*gameObject());
    return parts_;
}

} // namespace Platform
