#pragma once

#include <string>
#include <string_view>

// Blank text and trimming by Unicode white space (U+3000, the ideographic space, included),
// as designers type Chinese. Texts are UTF-8.
class UnicodeText {
public:
    // Empty or white space only.
    static bool IsBlank(std::string_view text);
    // Without white space at either end.
    static std::string Trim(std::string_view text);
};
