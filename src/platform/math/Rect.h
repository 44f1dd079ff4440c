#pragma once

#include "platform/math/VectorMath.h"

namespace Platform {

// An axis-aligned rectangle in UI space: (x, y) is its bottom-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    // Edges included, so that a tap on a border still counts.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    static Rect Intersect(const Rect& a, const Rect& b);
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

inline Rect Rect::Intersect(const Rect& a, const Rect& b) {
    const float x0 = a.x > b.x ? a.x : b.x;
    const float y0 = a.y > b.y ? a.y : b.y;
    const float x1 = a.Max().x < b.Max().x ? a.Max().x : b.Max().x;
    const float y1 = a.Max().y < b.Max().y ? a.Max().y : b.Max().y;
    if (x1 <= x0 || y1 <= y0)
        return Rect{x0, y0, 0, 0};
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

} // namespace Platform
