#pragma once

#include <cstdint>

namespace Platform {

// The runtime's clock, advanced once per frame by the runtime.
struct TimeState {
    double time = 0;         // scaled seconds since start
    double unscaledTime = 0; // real seconds since start
    double deltaTime = 0;    // scaled seconds of this frame (the fixed step inside FixedUpdate)
    double unscaledDeltaTime = 0;
    double timeScale = 1;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
    // Scaled time not yet consumed by fixed steps, in nanoseconds so that steps never drift.
    std::int64_t fixedAccumulatorNs = 0;
};

// Read access to the current runtime's clock, and the time scale.
class Time {
public:
    static constexpr double fixedDeltaTime = 0.02;
    static constexpr std::int64_t fixedDeltaNs = 20'000'000;
    // A frame longer than this counts as this long for scaled time and fixed steps,
    // so that a stall is not followed by a spiral of catch-up steps.
    static constexpr double maximumDeltaTime = 1.0 / 3.0;

    static double DeltaTime();
    static double UnscaledDeltaTime();
    static double TimeSinceStart();
    static double UnscaledTime();
    static double TimeScale();
    static void SetTimeScale(double scale);
    static std::int64_t FrameCount();
};

} // namespace Platform
