#include "services/ControlSystemData.h"

#include "services/TimeSystem.h"

namespace Kestrel::Control {

ControlSystemData::ControlSystemData() : TimeStart(TimeSystem::Times()) {}

void ControlSystemData::Set(float timerNew) {
    const float now = TimeSystem::Times();
    if (now + timerNew > TimeEnd()) {
        Timer = timerNew;
        TimeStart = now;
    }
}

} // namespace Kestrel::Control
