#pragma once

#include "core/Singleton.h"

namespace Kestrel::UI {

// Fetches, places, fits and pools every screen.
class UISystem : public Kestrel::Singleton<UISystem> {};

} // namespace Kestrel::UI
