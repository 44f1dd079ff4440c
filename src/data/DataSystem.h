#pragma once

#include "core/Singleton.h"

namespace Kestrel {

// Loads the item, description and plot records and serves them by id.
class DataSystem : public Singleton<DataSystem> {};

} // namespace Kestrel
