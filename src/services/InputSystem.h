#pragma once

#include "core/Singleton.h"

namespace Kestrel::Control {

// Key bindings; enabled while the game is in control.
class InputSystem : public Kestrel::Singleton<InputSystem> {};

} // namespace Kestrel::Control
