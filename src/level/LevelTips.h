#pragma once

#include "core/KeptStatic.h"

#include <functional>
#include <string>
#include <string_view>

namespace Kestrel {

// How room components show a short text tip. Tips are screens of the UI layer above this one,
// which sets `showHint` when it registers its content; unset, no tip shows.
class LevelTips {
public:
    // Shows `text` in a text tip over the room.
    inline static RunState<std::function<void(const std::string& text)>> showHint;

    static void ShowHint(std::string_view text) {
        if (showHint)
            showHint(std::string(text));
    }
};

} // namespace Kestrel
