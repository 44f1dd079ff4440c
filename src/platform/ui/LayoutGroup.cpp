#include "platform/ui/LayoutGroup.h"

#include "platform/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutUtility.h"

#include <algorithm>

namespace Platform {

namespace {
// Pins the child to the parent's left (horizontal) or top (vertical) edge at `inset`, of `size`.
void SetChildAlongAxis(RectTransform& child, RectAxis axis, float inset, float size) {
    Vector2 anchorMin = child.AnchorMin(), anchorMax = child.AnchorMax();
    Vector2 sizeDelta = child.SizeDelta(), position = child.AnchoredPosition();
    const Vector2 pivot = child.Pivot();
    if (axis == RectAxis::Horizontal) {
        anchorMin.x = anchorMax.x = 0;
        sizeDelta.x = size;
        position.x = inset + size * pivot.x;
    } else {
        anchorMin.y = anchorMax.y = 1;
        sizeDelta.y = size;
        position.y = -inset - size * (1 - pivot.y);
    }
    child.SetAnchors(anchorMin, anchorMax);
    child.SetSizeDelta(sizeDelta);
    child.SetAnchoredPosition(position);
}

float SizeOn(const RectTransform& rect, RectAxis axis) {
    const Vector2 size = rect.Size();
    return axis == RectAxis::Horizontal ? size.x : size.y;
}
} // namespace

float LayoutGroup::Padding(RectAxis axis) const {
    return axis == RectAxis::Horizontal ? padding.left + padding.right : padding.top + padding.bottom;
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    const GameObject* object = gameObject();
    for (std::size_t i = 0; i < object->ChildCount(); ++i) {
        GameObject* child = object->Child(i);
        if (!child->ActiveSelf())
            continue;
        auto* rect = child->GetComponent<RectTransform>();
        if (!rect)
            continue;
        const LayoutElement* element = rect->Parts().layoutElement;
        if (element && element->Enabled() && element->ignoreLayout)
            continue;
        children.push_back(rect);
    }
    return children;
}

void LayoutGroup::ChildSizes(RectTransform* child, RectAxis axis, float& min, float& preferred,
                             float& flexible) const {
    const bool horizontal = axis == RectAxis::Horizontal;
    const bool control = horizontal ? childControlWidth : childControlHeight;
    const bool expand = horizontal ? childForceExpandWidth : childForceExpandHeight;
    if (!control) {
        min = preferred = SizeOn(*child, axis);
        flexible = 0;
    } else {
        min = LayoutUtility::MinSize(*child, axis);
        preferred = LayoutUtility::PreferredSize(*child, axis);
        flexible = LayoutUtility::FlexibleSize(*child, axis);
    }
    if (expand)
        flexible = std::max(flexible, 1.0f);
}

void LayoutGroup::CalculateAlongAxis(RectAxis axis) {
    const float pad = Padding(axis);
    const bool alongOtherAxis = IsVertical() == (axis == RectAxis::Horizontal);
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
    const std::vector<RectTransform*> children = LayoutChildren();
    for (RectTransform* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        ChildSizes(child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    const int i = Index(axis);
    totalMin_[i] = totalMin;
    totalPreferred_[i] = std::max(totalMin, totalPreferred);
    totalFlexible_[i] = totalFlexible;
}

float LayoutGroup::StartOffset(RectAxis axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + Padding(axis);
    const float available = SizeOn(*GetComponent<RectTransform>(), axis);
    const auto anchor = static_cast<int>(childAlignment);
    const float alignment = axis == RectAxis::Horizontal ? (anchor % 3) * 0.5f : (anchor / 3) * 0.5f;
    const float start = axis == RectAxis::Horizontal ? padding.left : padding.top;
    return start + (available - required) * alignment;
}

void LayoutGroup::SetChildrenAlongAxis(RectAxis axis) {
    const RectTransform* self = GetComponent<RectTransform>();
    if (!self)
        return;
    const float size = SizeOn(*self, axis);
    const bool horizontal = axis == RectAxis::Horizontal;
    const bool control = horizontal ? childControlWidth : childControlHeight;
    const bool alongOtherAxis = IsVertical() == horizontal;
    const auto anchor = static_cast<int>(childAlignment);
    const float alignment = horizontal ? (anchor % 3) * 0.5f : (anchor / 3) * 0.5f;
    const std::vector<RectTransform*> children = LayoutChildren();
    if (alongOtherAxis) {
        const float inner = size - Padding(axis);
        for (RectTransform* child : children) {
            float min = 0, preferred = 0, flexible = 0;
            ChildSizes(child, axis, min, preferred, flexible);
            const float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float own = SizeOn(*child, axis);
                SetChildAlongAxis(*child, axis, start + (required - own) * alignment, own);
            }
        }
        return;
    }
    const int i = Index(axis);
    float position = horizontal ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    const float surplus = size - totalPreferred_[i];
    if (surplus > 0) {
        if (totalFlexible_[i] == 0)
            position = StartOffset(axis, totalPreferred_[i] - Padding(axis));
        else
            flexibleMultiplier = surplus / totalFlexible_[i];
    }
    const float minMaxLerp =
        totalMin_[i] != totalPreferred_[i]
            ? std::clamp((size - totalMin_[i]) / (totalPreferred_[i] - totalMin_[i]), 0.0f, 1.0f)
            : 0.0f;
    for (RectTransform* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        ChildSizes(child, axis, min, preferred, flexible);
        const float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            const float own = SizeOn(*child, axis);
            SetChildAlongAxis(*child, axis, position + (childSize - own) * alignment, own);
        }
        position += childSize + spacing;
    }
}

} // namespace Platform
