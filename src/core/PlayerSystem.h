#pragma once

#include "core/Singleton.h"

namespace Kestrel {

// A system kept in the start-up order with no work of its own.
class PlayerSystem : public Singleton<PlayerSystem> {};

} // namespace Kestrel
