#pragma once

namespace Kestrel::Control {

// A window of game time: it opens at TimeStart and lasts Timer seconds.
class ControlSystemData {
public:
    float Timer = 0;
    // Seconds of game time; now when made.
    float TimeStart;

    ControlSystemData();

    float TimeEnd() const { return TimeStart + Timer; }
    // Restarts the window at now for `timerNew` seconds when that ends later than the current
    // window: a window is only ever extended, never shortened.
    void Set(float timerNew);
};

} // namespace Kestrel::Control
