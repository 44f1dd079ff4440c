#pragma once

namespace Platform {

// Where a line may break in Chinese and mixed text: between any two CJK characters, after
// the spaces that end a Latin word, never before closing punctuation (，。、；：？！）」』》…)
// and never after opening punctuation (（「『《“…). A straight quote (" or ') may open or close, so
// a line breaks next to it only after a space; a currency sign written before an amount ($, ￥, …)
// stays with what follows it.
class LineBreakRules {
public:
    static bool CanBreakBetween(char32_t before, char32_t after);
    static bool IsClosingPunctuation(char32_t codepoint);
    static bool IsOpeningPunctuation(char32_t codepoint);
    // Ideographs, kana, hangul, CJK and full-width punctuation: a line may break around them.
    static bool IsCjk(char32_t codepoint);
    // A space that may end a line (it hangs past the line's end and is not drawn there).
    static bool IsBreakingSpace(char32_t codepoint);
};

} // namespace Platform
