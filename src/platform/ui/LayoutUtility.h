#pragma once

#include "platform/ui/RectTransform.h"

namespace Platform {

struct LayoutSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

// What an object asks of a layout on one axis: a layout element's set values win,
// then its layout group's totals, then its graphic's preferred size; otherwise 0.
// The preferred size is never below the minimum.
class LayoutUtility {
public:
    static LayoutSizes SizesOf(const RectTransform& rect, RectAxis axis) {
        return SizesOf(rect.Parts(), axis);
    }
    // From the object's UI components.
    static LayoutSizes SizesOf(const UIParts& parts, RectAxis axis);
    static float MinSize(const RectTransform& rect, RectAxis axis) { return SizesOf(rect, axis).min; }
    static float PreferredSize(const RectTransform& rect, RectAxis axis) {
        return SizesOf(rect, axis).preferred;
    }
    static float FlexibleSize(const RectTransform& rect, RectAxis axis) {
        return SizesOf(rect, axis).flexible;
    }
};

} // namespace Platform
