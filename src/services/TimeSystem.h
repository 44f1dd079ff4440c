#pragma once

#include "core/Singleton.h"

namespace Kestrel {

// Game-clock waits and periodic time events, run on game ticks.
class TimeSystem : public Singleton<TimeSystem> {};

} // namespace Kestrel
