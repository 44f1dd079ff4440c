#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Platform {
namespace {

// After Linear the eases come in threes (in, out, in-out) per shape, in this order.
enum class Shape { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };
enum class Phase { In, Out, InOut };

static_assert(static_cast<int>(Ease::InBounce) == 1 + 3 * static_cast<int>(Shape::Bounce));

constexpr double pi = std::numbers::pi;

double OutBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// The ease-in curve of a shape. The in-out eases of Back and Elastic use a stronger overshoot
// and a longer period, as the common easing tables do.
double EaseIn(Shape shape, double t, Phase phase) {
    switch (shape) {
    case Shape::Sine:
        return 1 - std::cos(t * pi / 2);
    case Shape::Quad:
    case Shape::Cubic:
    case Shape::Quart:
    case Shape::Quint:
        return std::pow(t, 2 + static_cast<int>(shape) - static_cast<int>(Shape::Quad));
    case Shape::Expo:
        return std::pow(2, 10 * t - 10);
    case Shape::Circ:
        return 1 - std::sqrt(1 - t * t);
    case Shape::Back: {
        const double overshoot = phase == Phase::InOut ? 1.70158 * 1.525 : 1.70158;
        return (overshoot + 1) * t * t * t - overshoot * t * t;
    }
    case Shape::Elastic: {
        const double period = phase == Phase::InOut ? 4.5 : 3;
        return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10 - period / 4) * 2 * pi / period);
    }
    case Shape::Bounce:
        return 1 - OutBounce(1 - t);
    }
    return t;
}

} // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0))
        return 0;
    if (t >= 1)
        return 1;
    if (ease == Ease::Linear)
        return t;
    const int index = static_cast<int>(ease) - 1;
    const auto shape = static_cast<Shape>(index / 3);
    const auto phase = static_cast<Phase>(index % 3);
    switch (phase) {
    case Phase::In:
        return static_cast<float>(EaseIn(shape, t, phase));
    case Phase::Out:
        return static_cast<float>(1 - EaseIn(shape, 1 - t, phase));
    case Phase::InOut:
        return static_cast<float>(t < 0.5f ? EaseIn(shape, 2 * t, phase) / 2
                                           : 1 - EaseIn(shape, 2 - 2 * t, phase) / 2);
    }
    return t;
}

} // namespace Platform
