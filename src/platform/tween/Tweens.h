#pragma once

#include "platform/math/Color.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSequence.h"

#include <concepts>
#include <functional>
#include <type_traits>

namespace Platform {

template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Color>;

// Creates tweens and sequences on the current runtime. They start by themselves and are moved
// by the runtime's frame loop (after routines), in creation order. A tween created during a
// frame first moves on the next frame; one created between frames moves by that next frame's
// whole delta. A tween of duration 0 therefore ends on its first frame, never inside the call
// that made it, so that settings and callbacks chained onto it still apply. A setter or callback
// that throws is logged ("tween failed: …") and ends its tween (its whole sequence) only.
class Tweens {
public:
    // Moves the value read through `getter` to `end` over `duration` seconds, writing each step
    // through `setter`. The value type is the getter's: float, int (rounded to the nearest whole
    // number, as typed-text character counts need) or Color. The start value is read when the
    // tween starts, after its delay.
    template <class Getter, class Setter, class T = std::remove_cvref_t<std::invoke_result_t<Getter&>>>
    requires Tweenable<T> && std::invocable<Setter&, T>
    static Tween To(Getter getter, Setter setter, std::type_identity_t<T> end, double duration) {
        return Create(std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)), end,
                      duration);
    }

    static TweenSequence Sequence();

private:
    static Tween Start(std::shared_ptr<Detail::TweenNode> node);
    static Tween Create(std::function<float()> getter, std::function<void(float)> setter, float end,
                        double duration);
    static Tween Create(std::function<int()> getter, std::function<void(int)> setter, int end,
                        double duration);
    static Tween Create(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                        double duration);
};

} // namespace Platform
