#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

// UTF-8 decoding and encoding; malformed bytes read as U+FFFD, one per byte.
class Utf8 {
public:
    static constexpr char32_t replacement = 0xFFFD;

    // The code point starting at `position`, which moves past it.
    static char32_t Next(std::string_view text, std::size_t& position);
    static void Append(std::string& out, char32_t codepoint);
    // UTF-16 code units of the code point: characters are counted in these (a Chinese character is one).
    static int Utf16Length(char32_t codepoint) { return codepoint > 0xFFFF ? 2 : 1; }
};

} // namespace Platform
