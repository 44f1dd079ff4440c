#include "platform/text/LineBreakRules.h"

#include <string_view>

namespace Platform {
namespace {

constexpr std::u32string_view closingPunctuation =
    U"，。、；：？！）」』》〉】〕〗〙〛｝］｠…‥・〃々〆ゝゞヽヾー"
    U"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
    U"”’％‰℃,.;:?!)]}%";

constexpr std::u32string_view openingPunctuation = U"（「『《〈【〔〖〘〚｛［｟“‘([{";

// Signs written before an amount: the amount (or whatever follows) stays on their line.
constexpr std::u32string_view prefixCurrency = U"$£¥€₩₹₽￥＄￡￦";

// A straight quote may open or close a quotation: which one is not known from the mark.
bool IsAsciiQuote(char32_t codepoint) {
    return codepoint == U'"' || codepoint == U'\'';
}

bool IsPrefixCurrency(char32_t codepoint) {
    return prefixCurrency.find(codepoint) != std::u32string_view::npos;
}

bool InRange(char32_t c, char32_t first, char32_t last) {
    return c >= first && c <= last;
}

} // namespace

bool LineBreakRules::IsClosingPunctuation(char32_t codepoint) {
    return closingPunctuation.find(codepoint) != std::u32string_view::npos;
}

bool LineBreakRules::IsOpeningPunctuation(char32_t codepoint) {
    return openingPunctuation.find(codepoint) != std::u32string_view::npos;
}

bool LineBreakRules::IsCjk(char32_t c) {
    return InRange(c, 0x1100, 0x11FF) ||   // hangul jamo
           InRange(c, 0x2E80, 0x2FFF) ||   // radicals
           InRange(c, 0x3000, 0x30FF) ||   // CJK punctuation, kana
           InRange(c, 0x3100, 0x9FFF) ||   // bopomofo … unified ideographs
           InRange(c, 0xAC00, 0xD7AF) ||   // hangul syllables
           InRange(c, 0xF900, 0xFAFF) ||   // compatibility ideographs
           InRange(c, 0xFE30, 0xFE4F) ||   // vertical forms
           InRange(c, 0xFF00, 0xFFEF) ||   // full-width forms
           InRange(c, 0x20000, 0x3FFFF) || // supplementary ideographs
           c == U'…' || c == U'‥' || c == U'“' || c == U'”' || c == U'‘' || c == U'’';
}

bool LineBreakRules::IsBreakingSpace(char32_t codepoint) {
    return codepoint == U' ' || codepoint == U'\t' || codepoint == 0x3000;
}

bool LineBreakRules::CanBreakBetween(char32_t before, char32_t after) {
    if (IsClosingPunctuation(after) || IsOpeningPunctuation(before))
        return false;
    if (IsBreakingSpace(before))
        return true;
    if (IsBreakingSpace(after))
        return false;
    if (IsAsciiQuote(before) || IsAsciiQuote(after) || IsPrefixCurrency(before))
        return false;
    return IsCjk(before) || IsCjk(after);
}

} // namespace Platform
