#pragma once

#include "core/Singleton.h"

namespace Kestrel {

// Plays UI sounds and one-shots with their volume factors.
class AudioSystem : public Singleton<AudioSystem> {};

} // namespace Kestrel
