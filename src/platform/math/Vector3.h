#pragma once

#include "platform/math/VectorMath.h"

namespace Platform {

// A position or scale with a depth component; UI drawing ignores z.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}

    constexpr Vector2 XY() const { return {x, y}; }
    friend constexpr bool operator==(Vector3, Vector3) = default;
};

} // namespace Platform
