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
};
