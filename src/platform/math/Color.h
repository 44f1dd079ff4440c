#pragma once

namespace Platform {

// A linear RGBA colour, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1)
        : r(red), g(green), b(blue), a(alpha) {}

    constexpr Color WithAlpha(float alpha) const { return Color(r, g, b, alpha); }
    static constexpr Color Lerp(const Color& from, const Color& to, float t) {
        return Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                     from.a + (to.a - from.a) * t);
    }
    friend constexpr bool operator==(const Color&, const Color&) = default;

    static constexpr Color White() { return Color(1, 1, 1, 1); }
    static constexpr Color Black() { return Color(0, 0, 0, 1); }
    static constexpr Color Clear() { return Color(0, 0, 0, 0); }
    static constexpr Color Red() { return Color(1, 0, 0, 1); }
};

} // namespace Platform
