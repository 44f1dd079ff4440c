#include "platform/ui/LayoutGroup.h"

#include "platform/runtime/GameObject.h"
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

float On(Vector2 v, RectAxis axis) {
    return axis == RectAxis::Horizontal ? v.x : v.y;
}

// A child's size inside a parent of `parentSize`.
float SizeOn(const LayoutChild& child, Vector2 parentSize, RectAxis axis) {
    return On(child.rect->SizeInParent(parentSize, *child.parts), axis);
}
} // namespace

void LayoutGroup::Fields(FieldVisitor& v) {
    v.Field("padding", padding);
    v.Field("childAlignment", childAlignment);
    v.Field("spacing", spacing);
    v.Field("childControlWidth", childControlWidth);
    v.Field("childControlHeight", childControlHeight);
    v.Field("childForceExpandWidth", childForceExpandWidth);
    v.Field("childForceExpandHeight", childForceExpandHeight);
}

float LayoutGroup::Padding(RectAxis axis) const {
    return axis == RectAxis::Horizontal ? padding.left + padding.right : padding.top + padding.bottom;
}

bool LayoutGroup::Ignored(const LayoutChild& child) {
    const LayoutElement* element = child.parts->layoutElement;
    return element && element->Enabled() && element->ignoreLayout;
}

void LayoutGroup::ChildSizes(const LayoutChild& child, RectAxis axis, Vector2 size, float& min,
                             float& preferred, float& flexible) const {
    const bool horizontal = axis == RectAxis::Horizontal;
    const bool control = horizontal ? childControlWidth : childControlHeight;
    const bool expand = horizontal ? childForceExpandWidth : childForceExpandHeight;
    if (!control) {
        min = preferred = SizeOn(child, size, axis);
        flexible = 0;
    } else {
        const LayoutSizes sizes = LayoutUtility::SizesOf(*child.parts, axis);
        min = sizes.min;
        preferred = sizes.preferred;
        flexible = sizes.flexible;
    }
    if (expand)
        flexible = std::max(flexible, 1.0f);
}

void LayoutGroup::CalculateAlongAxis(RectAxis axis, Vector2 size, std::span<const LayoutChild> children) {
    const float pad = Padding(axis);
    const bool alongOtherAxis = IsVertical() == (axis == RectAxis::Horizontal);
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
    int laidOut = 0;
    for (const LayoutChild& child : children) {
        if (Ignored(child))
            continue;
        ++laidOut;
        float min = 0, preferred = 0, flexible = 0;
        ChildSizes(child, axis, size, min, preferred, flexible);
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
    if (!alongOtherAxis && laidOut > 0) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    const int i = Index(axis);
    totalMin_[i] = totalMin;
    totalPreferred_[i] = std::max(totalMin, totalPreferred);
    totalFlexible_[i] = totalFlexible;
}

float LayoutGroup::StartOffset(RectAxis axis, float available, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + Padding(axis);
    const auto anchor = static_cast<int>(childAlignment);
    const float alignment = axis == RectAxis::Horizontal ? (anchor % 3) * 0.5f : (anchor / 3) * 0.5f;
    const float start = axis == RectAxis::Horizontal ? padding.left : padding.top;
    return start + (available - required) * alignment;
}

void LayoutGroup::SetChildrenAlongAxis(RectAxis axis, Vector2 ownSize,
                                       std::span<const LayoutChild> children) {
    const float size = On(ownSize, axis);
    const bool horizontal = axis == RectAxis::Horizontal;
    const bool control = horizontal ? childControlWidth : childControlHeight;
    const bool alongOtherAxis = IsVertical() == horizontal;
    const auto anchor = static_cast<int>(childAlignment);
    const float alignment = horizontal ? (anchor % 3) * 0.5f : (anchor / 3) * 0.5f;
    if (alongOtherAxis) {
        const float inner = size - Padding(axis);
        for (const LayoutChild& child : children) {
            if (Ignored(child))
                continue;
            float min = 0, preferred = 0, flexible = 0;
            ChildSizes(child, axis, ownSize, min, preferred, flexible);
            const float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
            const float start = StartOffset(axis, size, required);
            if (control) {
                SetChildAlongAxis(*child.rect, axis, start, required);
            } else {
                const float own = SizeOn(child, ownSize, axis);
                SetChildAlongAxis(*child.rect, axis, start + (required - own) * alignment, own);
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
            position = StartOffset(axis, size, totalPreferred_[i] - Padding(axis));
        else
            flexibleMultiplier = surplus / totalFlexible_[i];
    }
    const float minMaxLerp =
        totalMin_[i] != totalPreferred_[i]
            ? std::clamp((size - totalMin_[i]) / (totalPreferred_[i] - totalMin_[i]), 0.0f, 1.0f)
            : 0.0f;
    for (const LayoutChild& child : children) {
        if (Ignored(child))
            continue;
        float min = 0, preferred = 0, flexible = 0;
        ChildSizes(child, axis, ownSize, min, preferred, flexible);
        const float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child.rect, axis, position, childSize);
        } else {
            const float own = SizeOn(child, ownSize, axis);
            SetChildAlongAxis(*child.rect, axis, position + (childSize - own) * alignment, own);
        }
        position += childSize + spacing;
    }
}

} // namespace Platform
