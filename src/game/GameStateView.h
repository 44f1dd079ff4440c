#pragma once

#include "platform/runtime/Result.h"

#include <string>
#include <string_view>

namespace Kestrel {

// The game's state as test scripts read it (expect-state KEY VALUE) and as the script dump shows
// it. Reading changes nothing, not even the record's own look-up maps. The keys and the dump's
// fields are one table each in the .cpp: the layers that bring more state (the open forms and
// tips with their layers) add their rows there.
class GameStateView {
public:
    // The value under `key` as text: "true"/"false", a number, an id, ids joined by ','. An
    // unknown key fails naming the known ones.
    static Platform::Result<std::string> Value(std::string_view key);
    // The state record, the started flag, the game clock's tick and the time scale as a JSON object.
    static std::string Json();
};

} // namespace Kestrel
