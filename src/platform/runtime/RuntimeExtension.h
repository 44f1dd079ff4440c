#pragma once

namespace Platform {

// A facility of a folder above the runtime that lives and ticks with it (the tweens, say).
class RuntimeExtension {
public:
    virtual ~RuntimeExtension() = default;
    // Once a frame, after routines and before late updates.
    virtual void Tick() = 0;
    // Unscaled seconds until a tick would change anything: 0 while busy (the safe answer),
    // infinity while idle.
    virtual double SecondsUntilDue() const { return 0; }
};

} // namespace Platform
