#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

// Outside text (script lines, file names, content texts) made safe to quote on a terminal: control
// characters become escapes (ESC is \x1b, a tab \t, line ends \n and \r, C1 controls \u0080 …
// \u009f) and so do bytes that are not UTF-8 (\xff). Other text, Chinese included, is unchanged.
std::string EscapeControl(std::string_view text);

// The text between straight double quotes, as messages name paths and objects.
std::string InQuotes(std::string_view text);

// The text when it has at most `characters` characters, else its first `characters` and "…".
// A byte that is not UTF-8 counts as one character; a character is never cut in two.
std::string Abbreviate(std::string_view text, std::size_t characters);

} // namespace Platform
