#include "services/TimeEventWait.h"

#include "core/GameSystem.h"

namespace Kestrel {

TimeEventWait::TimeEventWait(float waitTime, std::function<void()> action)
    : Event(std::move(action)), WaitTime(waitTime), Time(GameSystem::GameVSIndex()) {}

bool TimeEventWait::IsComplete() const {
    return GameSystem::GameVSIndex() >
           Time + WaitTime * static_cast<float>(GameSystem::GameVSFramesPerSecond);
}

} // namespace Kestrel
