#pragma once

#include "platform/ui/RectTransform.h"

namespace Platform {

// What an object asks of a layout on one axis: a layout element's set values win,
// then its layout group's totals, then its graphic's preferred size; otherwise 0.
class LayoutUtility {
public:
    static float MinSize(const RectTransform& rect, RectAxis axis);
    static float PreferredSize(const RectTransform& rect, RectAxis axis);
    static float FlexibleSize(const RectTransform& rect, RectAxis axis);
};

} // namespace Platform
