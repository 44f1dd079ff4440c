#pragma once

#include "core/Singleton.h"

namespace Kestrel {

// The current level: its room objects, their states and the level event bus.
class LevelSystem : public Singleton<LevelSystem> {};

} // namespace Kestrel
