#pragma once

#include "platform/runtime/Log.h"

#include <sstream>
#include <string>
#include <vector>

namespace Kestrel {

// Shapes multi-value log messages. Safe from any thread: each call builds its own text.
class LC {
public:
    // A progress note for developers, one debug entry: each value's text followed by a line break.
    template <class... Values> static void P(const Values&... values) {
        std::ostringstream text;
        ((text << values << '\n'), ...);
        Platform::Log::Debug(text.str());
    }
    template <class T> static void P(const std::vector<T>& values) {
        std::ostringstream text;
        for (const T& value : values)
            text << value << '\n';
        Platform::Log::Debug(text.str());
    }

    // A failure the game survives: one info entry, each value after two spaces, in red markup.
    template <class... Values> static void Error(const Values&... values) {
        std::ostringstream text;
        text << "<color=red>";
        ((text << "  " << values), ...);
        text << "</color>";
        Platform::Log::Info(text.str());
    }
};

} // namespace Kestrel
