#pragma once

#include "core/Singleton.h"

namespace Kestrel {

// Changes scenes through the loading scene.
class SceneSystem : public Singleton<SceneSystem> {};

} // namespace Kestrel
