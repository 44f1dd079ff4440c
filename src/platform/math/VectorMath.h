#pragma once

#include "platform/math/Vector2.h"

#include <cmath>

namespace Platform {

// Arithmetic on UI vectors; products are component-wise, as scales combine.
constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator*(Vector2 a, float s) {
    return {a.x * s, a.y * s};
}
constexpr Vector2 operator*(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
inline float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
inline float Distance(Vector2 a, Vector2 b) {
    return Length(a - b);
}

} // namespace Platform
