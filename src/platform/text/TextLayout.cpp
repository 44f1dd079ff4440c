#include "platform/text/TextLayout.h"

#include "platform/text/GlyphAtlas.h"
#include "platform/text/LineBreakRules.h"
#include "platform/text/RichText.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

// A character as laid out; its colour stays with the parsed character of the same place, so that
// a long text costs as little as it can while its lines are broken.
struct LaidCharacter {
    char32_t codepoint = 0;
    int index = 0; // UTF-16 offset in the text without markup
    float advance = 0;
};

struct LineRange {
    std::size_t begin = 0, end = 0;
};

bool IsNewline(char32_t c) {
    return c == U'\n';
}

// Width of the line without the spaces it ends with, which hang past the edge.
float LineWidth(const std::vector<LaidCharacter>& characters, LineRange line) {
    std::size_t end = line.end;
    while (end > line.begin && LineBreakRules::IsBreakingSpace(characters[end - 1].codepoint))
        --end;
    float width = 0;
    for (std::size_t i = line.begin; i < end; ++i)
        width += characters[i].advance;
    return width;
}

// A last line that holds one character and its marks reads as a stray: "…答 / 案。".
bool IsWidow(const std::vector<LaidCharacter>& characters, LineRange line) {
    int letters = 0;
    for (std::size_t i = line.begin; i < line.end; ++i) {
        const char32_t c = characters[i].codepoint;
        if (!LineBreakRules::IsClosingPunctuation(c) && !LineBreakRules::IsOpeningPunctuation(c) &&
            !LineBreakRules::IsBreakingSpace(c))
            ++letters;
    }
    return letters == 1;
}

// Moves the break before a widowed last line back to the allowed place before it, when the line
// above keeps at least two characters and the last line still fits.
void AvoidWidow(const std::vector<LaidCharacter>& characters, float maxWidth, std::vector<LineRange>& lines,
                std::size_t firstLine) {
    if (lines.size() < firstLine + 2 || !IsWidow(characters, lines.back()))
        return;
    LineRange& above = lines[lines.size() - 2];
    LineRange& last = lines.back();
    for (std::size_t at = last.begin - 1; at > above.begin + 1; --at) {
        if (!LineBreakRules::CanBreakBetween(characters[at - 1].codepoint, characters[at].codepoint))
            continue;
        if (LineWidth(characters, {at, last.end}) > maxWidth)
            return;
        above.end = at;
        last.begin = at;
        return;
    }
}

// Fills lines greedily up to `maxWidth`, breaking at the last allowed place; a word longer than
// a whole line breaks where it overflows.
void WrapParagraph(const std::vector<LaidCharacter>& characters, LineRange paragraph, float maxWidth,
                   std::vector<LineRange>& lines) {
    const std::size_t firstLine = lines.size();
    std::size_t lineStart = paragraph.begin;
    std::size_t lastBreak = paragraph.begin;
    float width = 0;
    for (std::size_t i = paragraph.begin; i < paragraph.end; ++i) {
        const char32_t c = characters[i].codepoint;
        if (i > lineStart && LineBreakRules::CanBreakBetween(characters[i - 1].codepoint, c))
            lastBreak = i;
        if (i > lineStart && !LineBreakRules::IsBreakingSpace(c) &&
            width + characters[i].advance > maxWidth) {
            const std::size_t breakAt = lastBreak > lineStart ? lastBreak : i;
            lines.push_back({lineStart, breakAt});
            lineStart = breakAt;
            lastBreak = lineStart;
            width = 0;
            for (std::size_t j = lineStart; j < i; ++j)
                width += characters[j].advance;
        }
        width += characters[i].advance;
    }
    lines.push_back({lineStart, paragraph.end});
    AvoidWidow(characters, maxWidth, lines, firstLine);
}

float AnchorFactorX(TextAnchor anchor) {
    switch (anchor) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return 1.f;
    default:
        return 0.f;
    }
}

// Where the text block's top sits, as a share of the free height below it: 0 at the top.
float AnchorFactorY(TextAnchor anchor) {
    switch (anchor) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
        return 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
        return 1.f;
    default:
        return 0.f;
    }
}

bool Overlaps(const PlacedGlyph& glyph, const Rect& window) {
    return glyph.x1 > window.x && glyph.x0 < window.Max().x && glyph.y1 > window.y &&
           glyph.y0 < window.Max().y;
}

std::string Encode(const std::vector<LaidCharacter>& characters, std::size_t begin, std::size_t end) {
    std::string text;
    for (std::size_t i = begin; i < end; ++i)
        if (characters[i].codepoint != U'\r')
            Utf8::Append(text, characters[i].codepoint);
    return text;
}

} // namespace

std::string TextLayout::StripRichText(std::string_view text) {
    std::string stripped;
    for (const StyledCharacter& character : RichText::Parse(text, Color::White(), true))
        Utf8::Append(stripped, character.codepoint);
    return stripped;
}

std::string_view TextLayout::LaidOutPart(std::string_view text) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at)
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && characters++ == maxCharacters)
            return text.substr(0, at);
    return text;
}

TextLayoutResult TextLayout::Build(std::string_view whole, const TextSettings& settings) {
    const std::string_view text = LaidOutPart(whole);
    TextLayoutResult result;
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    const FontFace face = settings.font.empty() ? FontLocator::DefaultFont() : FontFace{settings.font, 0};
    const int font = atlas.OpenFont(face, static_cast<int>(std::lround(settings.fontSize)));

    const std::vector<StyledCharacter> styledCharacters =
        RichText::Parse(text, settings.color, settings.richText);
    std::vector<LaidCharacter> characters;
    characters.reserve(styledCharacters.size());
    int index = 0;
    for (const StyledCharacter& styled : styledCharacters) {
        LaidCharacter character{styled.codepoint, index, 0};
        const bool drawn = !IsNewline(styled.codepoint) && styled.codepoint != U'\r';
        if (font >= 0 && drawn)
            character.advance =
                atlas.Glyph(font, styled.codepoint == U'\t' ? U' ' : styled.codepoint).advance;
        index += Utf8::Utf16Length(styled.codepoint);
        characters.push_back(character);
    }
    result.characterCount = index;

    const bool visibleAll = settings.visibleCharacters < 0;
    for (const LaidCharacter& character : characters) {
        if (!visibleAll &&
            character.index + Utf8::Utf16Length(character.codepoint) > settings.visibleCharacters)
            break;
        Utf8::Append(result.visibleText, character.codepoint);
    }

    std::vector<LineRange> lines;
    std::size_t paragraphStart = 0;
    for (std::size_t i = 0; i <= characters.size(); ++i) {
        if (i < characters.size() && !IsNewline(characters[i].codepoint))
            continue;
        const LineRange paragraph{paragraphStart, i};
        result.preferredWidth = std::max(result.preferredWidth, LineWidth(characters, paragraph));
        if (settings.wrap && settings.width > 0 && font >= 0)
            WrapParagraph(characters, paragraph, settings.width, lines);
        else
            lines.push_back(paragraph);
        paragraphStart = i + 1;
    }
    if (text.empty())
        lines.clear();
    for (const LineRange& line : lines) {
        std::size_t end = line.end;
        while (end > line.begin && LineBreakRules::IsBreakingSpace(characters[end - 1].codepoint))
            --end;
        result.lines.push_back(Encode(characters, line.begin, end));
    }
    if (font < 0)
        return result;

    const FontMetrics metrics = atlas.Metrics(font);
    const float lineHeight = metrics.lineSkip * settings.lineSpacing;
    result.preferredHeight = lineHeight * static_cast<float>(lines.size());
    const float top =
        settings.height - (settings.height - result.preferredHeight) * AnchorFactorY(settings.alignment);
    const Rect& window = settings.window;
    // Glyphs may reach a little past their row (accents, descenders): a row counts as seen when it
    // comes within a line's height of the window.
    std::size_t firstRow = 0;
    if (settings.clipped && lineHeight > 0) {
        const float above = std::floor((top - window.Max().y) / lineHeight) - 1;
        firstRow = above > 0
                       ? static_cast<std::size_t>(std::min<double>(above, static_cast<double>(lines.size())))
                       : 0;
    }
    for (std::size_t row = firstRow; row < lines.size(); ++row) {
        const LineRange line = lines[row];
        // Whole pixels keep the glyph bitmaps sharp.
        const float baseline = std::round(top - lineHeight * static_cast<float>(row) - metrics.ascent);
        if (settings.clipped && baseline + metrics.ascent + lineHeight < window.y)
            break;
        float pen =
            std::round((settings.width - LineWidth(characters, line)) * AnchorFactorX(settings.alignment));
        for (std::size_t i = line.begin; i < line.end; ++i) {
            if (settings.clipped && pen > window.Max().x)
                break;
            const LaidCharacter& character = characters[i];
            const bool visible = visibleAll || character.index + Utf8::Utf16Length(character.codepoint) <=
                                                   settings.visibleCharacters;
            const AtlasGlyph& glyph =
                atlas.Glyph(font, character.codepoint == U'\t' ? U' ' : character.codepoint);
            if (visible && glyph.hasBitmap && !LineBreakRules::IsBreakingSpace(character.codepoint)) {
                constexpr float page = static_cast<float>(GlyphAtlas::pageSize);
                PlacedGlyph placed;
                placed.x0 = pen + glyph.left;
                placed.x1 = placed.x0 + static_cast<float>(glyph.width);
                placed.y1 = baseline + glyph.top;
                placed.y0 = placed.y1 - static_cast<float>(glyph.height);
                if (settings.clipped && !Overlaps(placed, window)) {
                    pen += character.advance;
                    continue;
                }
                placed.u0 = static_cast<float>(glyph.x) / page;
                placed.v0 = static_cast<float>(glyph.y) / page;
                placed.u1 = static_cast<float>(glyph.x + glyph.width) / page;
                placed.v1 = static_cast<float>(glyph.y + glyph.height) / page;
                placed.page = glyph.page;
                placed.color = styledCharacters[i].color;
                placed.characterIndex = character.index;
                result.glyphs.push_back(placed);
            }
            pen += character.advance;
        }
    }
    return result;
}

} // namespace Platform
