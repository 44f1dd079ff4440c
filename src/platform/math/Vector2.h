#pragma once

namespace Platform {

// A 2D vector: positions, sizes and offsets in UI space.
struct Vector2 {
    float x = 0, y = 0;

    friend constexpr bool operator==(const Vector2&, const Vector2&) = default;
};

} // namespace Platform
