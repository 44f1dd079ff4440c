#pragma once

#include "platform/runtime/Time.h"

namespace Kestrel::UI {

// The frame clock of the screens' own timed animations.
class ScreenClock {
public:
    // The last frame's length in real or in game time.
    static double FrameDelta(bool unscaled) {
        return unscaled ? Platform::Time::UnscaledDeltaTime() : Platform::Time::DeltaTime();
    }
    // Durations are designer floats: 0.8 as a float is a little over 0.8 s, which frames adding
    // up to 0.8 s would otherwise fall short of by a frame.
    static bool ReachedEnd(double elapsed, float duration) { return static_cast<float>(elapsed) >= duration; }
};

} // namespace Kestrel::UI
