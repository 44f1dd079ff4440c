#pragma once

#include "platform/runtime/EnumTraits.h"

namespace Platform {

// The standard easing set. Every ease runs from 0 at t = 0 to 1 at t = 1; Back and Elastic
// overshoot in between. Designer data names them by member name (EnumTraits below).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease of a tween that sets none.
inline constexpr Ease defaultEase = Ease::OutQuad;

// The eased progress at `t`; t is clamped to 0..1.
float Evaluate(Ease ease, float t);

} // namespace Platform

template <> struct Platform::EnumTraits<Platform::Ease> {
    static constexpr std::array names{
        std::string_view("Linear"),       std::string_view("InSine"),    std::string_view("OutSine"),
        std::string_view("InOutSine"),    std::string_view("InQuad"),    std::string_view("OutQuad"),
        std::string_view("InOutQuad"),    std::string_view("InCubic"),   std::string_view("OutCubic"),
        std::string_view("InOutCubic"),   std::string_view("InQuart"),   std::string_view("OutQuart"),
        std::string_view("InOutQuart"),   std::string_view("InQuint"),   std::string_view("OutQuint"),
        std::string_view("InOutQuint"),   std::string_view("InExpo"),    std::string_view("OutExpo"),
        std::string_view("InOutExpo"),    std::string_view("InCirc"),    std::string_view("OutCirc"),
        std::string_view("InOutCirc"),    std::string_view("InBack"),    std::string_view("OutBack"),
        std::string_view("InOutBack"),    std::string_view("InElastic"), std::string_view("OutElastic"),
        std::string_view("InOutElastic"), std::string_view("InBounce"),  std::string_view("OutBounce"),
        std::string_view("InOutBounce"),
    };
    static_assert(names.size() == static_cast<std::size_t>(Platform::Ease::InOutBounce) + 1);
};
