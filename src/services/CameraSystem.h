#pragma once

#include "core/Singleton.h"

namespace Kestrel {

// Camera-rig follow modes and the cursor state.
class CameraSystem : public Singleton<CameraSystem> {};

} // namespace Kestrel
