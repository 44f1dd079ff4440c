#pragma once

#include <functional>

namespace Kestrel {

// One delayed callback on the game clock.
class TimeEventWait {
public:
    std::function<void()> Event;
    // Seconds of game time.
    float WaitTime = 0;
    // The game clock (in ticks) when the wait was made.
    float Time = 0;

    TimeEventWait(float waitTime, std::function<void()> action);

    // More than the wait's time has passed on the game clock.
    bool IsComplete() const;
};

} // namespace Kestrel
