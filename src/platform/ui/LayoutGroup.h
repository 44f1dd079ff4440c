#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Component.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/RectTransform.h"

#include <span>

namespace Platform {

// A child rectangle with its UI components, looked up once per layout.
struct LayoutChild {
    RectTransform* rect = nullptr;
    const UIParts* parts = nullptr;
};

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;

    void Fields(FieldVisitor& v) {
        v.Field("left", left);
        v.Field("right", right);
        v.Field("top", top);
        v.Field("bottom", bottom);
    }
};

// Places its active children in a row or a column, in sibling order, inside its
// padding. With child-control a child is sized between its minimum and preferred
// size and given a share of any space left by its flexible size (forced to 1 by
// force-expand); without it a child keeps its size and only moves.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    virtual bool IsVertical() const = 0;

    void Fields(FieldVisitor& v);

    // Sizes computed by the last CalculateAlongAxis (padding included).
    float TotalMin(RectAxis axis) const { return totalMin_[Index(axis)]; }
    float TotalPreferred(RectAxis axis) const { return totalPreferred_[Index(axis)]; }
    float TotalFlexible(RectAxis axis) const { return totalFlexible_[Index(axis)]; }

    // Children first: the sizes of the children must be known. `size` is this rectangle's,
    // `children` the active child rectangles in sibling order.
    void CalculateAlongAxis(RectAxis axis, Vector2 size, std::span<const LayoutChild> children);
    // Parent first: `size`, this rectangle's, must be final.
    void SetChildrenAlongAxis(RectAxis axis, Vector2 size, std::span<const LayoutChild> children);

private:
    static int Index(RectAxis axis) { return axis == RectAxis::Horizontal ? 0 : 1; }
    static bool Ignored(const LayoutChild& child);
    void ChildSizes(const LayoutChild& child, RectAxis axis, Vector2 size, float& min, float& preferred,
                    float& flexible) const;
    float StartOffset(RectAxis axis, float available, float requiredSpaceWithoutPadding) const;
    float Padding(RectAxis axis) const;

    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

} // namespace Platform
