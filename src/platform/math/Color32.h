#pragma once

#include "platform/math/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Platform {

// A colour with 8 bits per channel, as mesh vertices carry it.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}

    // Channels are clamped to 0..1 and rounded to the nearest step.
    static Color32 FromColor(const Color& c) {
        const auto channel = [](float v) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        return Color32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
    }
    constexpr Color ToColor() const { return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }
    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

} // namespace Platform
