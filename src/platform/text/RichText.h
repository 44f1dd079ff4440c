#pragma once

#include "platform/math/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct StyledCharacter {
    char32_t codepoint = 0;
    Color color;
};

// The rich-text colour tag: `<color=red>…</color>`, `<color=#RRGGBB>` or `#RRGGBBAA`, nested.
// Any other tag, a colour that does not parse and a stray closing tag stay in the text as typed;
// a colour tag left open colours the rest of the text.
class RichText {
public:
    // The characters of the text, each with its colour; with `markup` off every byte is text.
    static std::vector<StyledCharacter> Parse(std::string_view text, const Color& baseColor, bool markup);
    // A colour name (red, white, grey, …) or #RRGGBB / #RRGGBBAA; false when it is neither.
    static bool ParseColor(std::string_view value, Color& color);
    // `text` wrapped in a colour tag of `color` (#RRGGBBAA); an empty text stays empty.
    static std::string Colored(std::string_view text, const Color& color);
};

} // namespace Platform
