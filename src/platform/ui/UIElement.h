#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"

namespace Platform {

class Canvas;
class Graphic;
class RectTransform;

// One graphic of a frame, in drawing order, with everything its ancestors decide:
// where it is on the screen, how transparent, whether pointer events may reach it, and
// the clipping of a scroll view around it.
struct UIElement {
    Graphic* graphic = nullptr;
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    Vector3 worldPosition; // the pivot, screen pixels
    Vector3 worldScale{1, 1, 1};
    Rect worldRect;
    float alpha = 1; // canvas groups
    bool raycastable = false;
    bool clipped = false;
    Rect clip;
};

} // namespace Platform
