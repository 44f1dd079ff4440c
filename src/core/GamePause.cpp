#include "core/GamePause.h"

#include "platform/runtime/Time.h"

namespace Kestrel {

void GamePause::Pause() {
    if (paused_)
        return;
    paused_ = true;
    timeScaleBefore_ = Platform::Time::TimeScale();
    Platform::Time::SetTimeScale(0);
}

void GamePause::Resume() {
    if (!paused_)
        return;
    paused_ = false;
    Platform::Time::SetTimeScale(timeScaleBefore_);
}

} // namespace Kestrel
