#pragma once

#include <string>
#include <string_view>

// Shared text routines.
class Maths {
public:
    // Inserts a line break after every `maxNum` - 1 characters of the first line of a
    // paragraph and every `maxNum` of the following ones; a line break in the text
    // restarts the count. Characters count as UTF-16 code units: a Chinese character is one.
    // `maxNum` ≤ 0 inserts nothing. Game thread only: the builder is shared.
    static std::string GetStringOfAutoLine(std::string_view val, int maxNum);

    // The text without leading and trailing Unicode white space (U+3000, the ideographic space, included).
    static std::string Trim(std::string_view text);
    // Empty or Unicode white space only.
    static bool IsBlank(std::string_view text);
};
