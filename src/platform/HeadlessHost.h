#pragma once

#include "platform/Runtime.h"

namespace Platform {

// A host without a window: a runtime driven by a manual clock.
class HeadlessHost {
public:
    static constexpr double defaultFrameSeconds = 1.0 / 60.0;

    HeadlessHost() = default;

    Runtime& GetRuntime() { return runtime_; }

    // Runs one frame that lasted `seconds` of real time.
    void Step(double seconds = defaultFrameSeconds);
    void Frames(int count, double frameSeconds = defaultFrameSeconds);
    // Runs frames of `frameSeconds` until `seconds` of real time have passed.
    void Advance(double seconds, double frameSeconds = defaultFrameSeconds);

private:
    Runtime runtime_;
};

} // namespace Platform
