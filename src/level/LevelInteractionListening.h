#pragma once

#include "level/UIInteraction.h"
#include "platform/runtime/Routine.h"

#include <functional>

namespace Platform {
class Component;
}

namespace Kestrel {

// A room component's subscription to the level's interactions. The component may wake before
// any level system exists (the whole first scene does: the root system installs the level
// system in its first frame), so it can wait for one frame by frame instead of never listening.
// The owner stops it when it is disabled.
class LevelInteractionListening {
public:
    using Handler = std::function<void(const UIInteraction&)>;

    // Runs `ready` at once when a level system exists, else in the first frame in which one does.
    void WhenLevelExists(Platform::Component& owner, std::function<void()> ready);
    // Subscribes `handler` to InteractionRaised once; nothing without a level system.
    void Listen(const Platform::Component& owner, Handler handler);
    // Stops waiting and unsubscribes.
    void Stop(Platform::Component& owner);
    bool IsListening() const { return listening; }

private:
    bool listening = false;
    Platform::RoutineHandle waiting;
};

} // namespace Kestrel
