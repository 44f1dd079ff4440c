#include "level/LevelInteractionListening.h"

#include "level/LevelSystem.h"
#include "platform/runtime/Component.h"

namespace Kestrel {
namespace {

Platform::Routine WaitForLevel(std::function<void()> ready) {
    Platform::Until exists{[] { return LevelSystem::IsInitialized(); }};
    co_await std::move(exists);
    ready();
}

} // namespace

void LevelInteractionListening::WhenLevelExists(Platform::Component& owner, std::function<void()> ready) {
    owner.StopRoutine(waiting);
    if (LevelSystem::IsInitialized())
        ready();
    else
        waiting = owner.StartRoutine(WaitForLevel(std::move(ready)));
}

void LevelInteractionListening::Listen(const Platform::Component& owner, Handler handler) {
    if (listening || !LevelSystem::IsInitialized())
        return;
    LevelEventBus& bus = LevelSystem::Instance()->Events();
    bus.InteractionRaised.Remove(&owner, this);
    bus.InteractionRaised.Add(&owner, this, std::move(handler));
    listening = true;
}

void LevelInteractionListening::Stop(Platform::Component& owner) {
    owner.StopRoutine(waiting);
    if (listening && LevelSystem::IsInitialized())
        LevelSystem::Instance()->Events().InteractionRaised.Remove(&owner, this);
    listening = false;
}

} // namespace Kestrel
