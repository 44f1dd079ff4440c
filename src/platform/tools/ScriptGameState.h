#pragma once

#include "platform/runtime/Result.h"

#include <functional>
#include <string>
#include <string_view>

namespace Platform {

// The game's state as scripts see it. The runtime knows nothing of the game, so whoever runs
// the script hands these over (the game's GameStateView); without them expect-state fails.
struct ScriptGameState {
    // The value of a state key as text, or why there is none (an unknown key names the known ones).
    std::function<Result<std::string>(std::string_view key)> value;
    // The state as a JSON object, for the dump's "state" section.
    std::function<std::string()> json;
};

} // namespace Platform
