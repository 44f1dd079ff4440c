#pragma once

#include "platform/math/VectorMath.h"
#include "platform/ui/UIElement.h"

#include <vector>

namespace Platform {

// The UI of the current frame: enabled root canvases in sort order, and in each the
// active objects in hierarchy order (a parent before its children, children in
// sibling order), so that later elements are drawn above earlier ones.
class UIFrame {
public:
    // The frame's graphics in drawing order; run the layout first for fresh sizes.
    static void Collect(std::vector<UIElement>& elements);
    // The raycastable elements under a screen point, top-most first.
    static std::vector<const UIElement*> Raycast(const std::vector<UIElement>& elements, Vector2 screen);
};

} // namespace Platform
