#pragma once

#include "core/Singleton.h"

namespace Kestrel {

// Keeps closed objects per resource path for reuse.
class PoolSystem : public Singleton<PoolSystem> {};

} // namespace Kestrel
