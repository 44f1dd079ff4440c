#pragma once

#include <string>
#include <string_view>

namespace Platform {

struct FontFace {
    std::string file;
    // Face inside a font collection (.ttc); 0 for plain font files.
    int index = 0;

    friend bool operator==(const FontFace&, const FontFace&) = default;
};

// Finds the font that labels use by default: the font setting when set, else the file named by
// the environment variable KESTREL_FONT, else Noto Sans CJK SC found with fontconfig.
class FontLocator {
public:
    static constexpr const char* defaultFamily = "Noto Sans CJK SC";
    static constexpr const char* environmentVariable = "KESTREL_FONT";

    // The default font; an empty file when none was found (the reason is logged once).
    static FontFace DefaultFont();
    // The font setting: a font file that replaces the default; empty restores the search.
    static void SetDefaultFont(std::string file);
    // The best match fontconfig has for a family name; false (with the reason) when it has none.
    static bool FindFamily(std::string_view family, FontFace& face, std::string& error);
};

} // namespace Platform
