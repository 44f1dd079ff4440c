#pragma once

#include "core/Singleton.h"

namespace Kestrel::Control {

// Timed control locks.
class ControlSystem : public Kestrel::Singleton<ControlSystem> {};

} // namespace Kestrel::Control
