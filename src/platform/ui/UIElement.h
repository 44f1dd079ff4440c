#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"

namespace Platform {

class Canvas;
class Graphic;
class RectTransform;

// A uniform scale and an offset: a point is drawn at scale × point + offset.
struct DrawTransform {
    float scale = 1;
    Vector2 offset;

    Vector2 Apply(Vector2 p) const { return {scale * p.x + offset.x, scale * p.y + offset.y}; }
    Rect Apply(const Rect& r) const {
        return {scale * r.x + offset.x, scale * r.y + offset.y, scale * r.width, scale * r.height};
    }
    // This transform after squeezing by `factor` about `centre`.
    DrawTransform Squeezed(float factor, Vector2 centre) const {
        return {scale * factor, Apply(Vector2{(1 - factor) * centre.x, (1 - factor) * centre.y})};
    }
};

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
    // Where it is drawn, the squeeze of a held button above it (pointer events use the laid-out
    // places above), and its clip as drawn.
    DrawTransform drawn;
    Rect drawClip;
};

} // namespace Platform
