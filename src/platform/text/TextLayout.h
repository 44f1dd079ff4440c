#pragma once

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/runtime/EnumTraits.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

template <> struct EnumTraits<TextAnchor> {
    static constexpr std::array names{
        std::string_view("UpperLeft"),  std::string_view("UpperCenter"),  std::string_view("UpperRight"),
        std::string_view("MiddleLeft"), std::string_view("MiddleCenter"), std::string_view("MiddleRight"),
        std::string_view("LowerLeft"),  std::string_view("LowerCenter"),  std::string_view("LowerRight")};
};

struct TextSettings {
    float fontSize = 36; // pixels
    Color color;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    bool richText = true;
    // Characters shown, counted over the text without markup; -1 shows all (typing effect).
    int visibleCharacters = -1;
    float width = 0; // the rectangle the text lays out in, pixels
    float height = 0;
    // Font file; empty uses the default font (the font setting, else Noto Sans CJK SC found with fontconfig).
    std::string font;
    // With `clipped`, only glyphs that reach into `window` (in the glyphs' space: the rectangle's
    // bottom-left corner is the origin) are placed, and rows and lines stop where it ends, so
    // that a label's glyphs are bounded by what can be seen of it, however long its text.
    bool clipped = false;
    Rect window;
};

struct PlacedGlyph {
    // Quad relative to the rectangle's bottom-left corner, y up: (x0, y0) is the lower-left
    // corner, (x1, y1) the upper-right one.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Atlas coordinates, v = 0 at the page's top row: (u0, v0) belongs to the upper-left corner.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int page = 0;
    Color color;
    int characterIndex = 0;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    // Characters of the text without markup.
    int characterCount = 0;
    float preferredWidth = 0;
    float preferredHeight = 0;
    // The visible text of each laid-out line, without markup.
    std::vector<std::string> lines;
    // The characters shown under the visible-character count, without markup, newlines kept.
    std::string visibleText;
};

// Lays text out, up to maxCharacters: wrapping with Chinese line-breaking rules (no closing punctuation
// at a line start), the rich-text colour tag, alignment, visible-character count. A paragraph's
// last line never holds one character alone (with its marks) when the line above can give it one.
// The whole text is broken into lines even when fewer characters are visible, so that typing never
// moves the words already shown, and even when only some lines can be seen (a clipping window). The preferred
// width is the widest line without wrapping, the preferred height that of the lines wrapped at the settings'
// width (each line is the font's line height times the line spacing). Text may overflow the rectangle. Glyph
// pages belong to GlyphAtlas::Shared(). Main thread only.
class TextLayout {
public:
    // No screen shows more characters than this: a text is laid out up to here, so that a label's
    // cost is bounded however long its text is (the content check warns long before).
    static constexpr std::size_t maxCharacters = 16384;

    // Lays out LaidOutPart(text).
    static TextLayoutResult Build(std::string_view text, const TextSettings& settings);
    // The part of `text` that is laid out: its first maxCharacters characters (code points).
    static std::string_view LaidOutPart(std::string_view text);
    // The text without rich-text markup.
    static std::string StripRichText(std::string_view text);
};

} // namespace Platform
