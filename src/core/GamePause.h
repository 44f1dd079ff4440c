#pragma once

#include "core/KeptStatic.h"

namespace Kestrel {

// The player's pause (the pause screen, a window or page losing focus): while it holds, scaled
// time stands still, and with it the game clock, the story's plots and the countdown, which
// runs on real time and asks IsPaused. One pause at a time; resuming gives back the time scale
// it found.
class GamePause {
public:
    static bool IsPaused() { return paused_; }
    // Nothing when already paused.
    static void Pause();
    // Nothing when not paused.
    static void Resume();

private:
    inline static RunState<bool> paused_ = false;
    inline static RunState<double> timeScaleBefore_ = 1;
};

} // namespace Kestrel
