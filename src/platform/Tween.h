#pragma once

namespace Platform {

// Runs the value tweens and sequences of the current runtime, once per frame after routines.
class TweenManager {
public:
    void Tick();
};

} // namespace Platform
