#pragma once

#include "platform/runtime/Log.h"

#include <sstream>
#include <string>
#include <vector>

namespace Kestrel {

// Shapes multi-value log messages. Safe from any thread: each call builds its own text. P and Error
// are types, made by a call such as `LC::Error("…", id)`, so that the entry carries the place of
// that call (a parameter after the values takes it).
class LC {
public:
    // A progress note for developers, one debug entry: each value's text followed by a line break
    // (a list's elements each on their own line).
    template <class... Values> struct P {
        P(const Values&... values, Platform::LogPlace where = Platform::LogPlace::Here()) {
            std::ostringstream text;
            (Line(text, values), ...);
            Platform::Log::Debug(text.str(), nullptr, where);
        }
    };
    template <class... Values> P(const Values&...) -> P<Values...>;

    // A failure the game survives: one info entry, each value after two spaces, in red markup.
    template <class... Values> struct Error {
        Error(const Values&... values, Platform::LogPlace where = Platform::LogPlace::Here()) {
            std::ostringstream text;
            text << "<color=red>";
            ((text << "  " << values), ...);
            text << "</color>";
            Platform::Log::Info(text.str(), nullptr, where);
        }
    };
    template <class... Values> Error(const Values&...) -> Error<Values...>;

private:
    template <class T> static void Line(std::ostringstream& text, const T& value) { text << value << '\n'; }
    template <class T> static void Line(std::ostringstream& text, const std::vector<T>& values) {
        for (const T& value : values)
            text << value << '\n';
    }
};

} // namespace Kestrel
