#pragma once

#include "core/Singleton.h"

namespace Kestrel {

// Loads assets of the resource folder by path; brought up first.
class ResourceSystem : public Singleton<ResourceSystem> {};

} // namespace Kestrel
