#include "platform/runtime/Printable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Platform::Abbreviate;
using Platform::EscapeControl;

TEST(PrintableTest, ControlCharactersAndBrokenBytesBecomeEscapes) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"\x1b[2J门开了", "\\x1b[2J门开了"},
        {"a\tb\r\n", "a\\tb\\r\\n"},
        {std::string("nul\0del\x7f", 8), "nul\\x00del\\x7f"},
        // C1 controls in UTF-8 (U+009B starts a sequence on some terminals).
        {"\xc2\x9b"
         "31m",
         "\\u009b31m"},
        {"\xc2\xa0", "\xc2\xa0"},
        // Not UTF-8: a stray continuation, a cut character, an overlong slash, a surrogate.
        {"\x80"
         "a\xe9\x97"
         "b\xc0\xaf\xed\xa0\x80",
         "\\x80a\\xe9\\x97b\\xc0\\xaf\\xed\\xa0\\x80"},
        {"路径/😀.png", "路径/😀.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeControl(c.text), c.shown) << c.shown;
}

TEST(PrintableTest, AbbreviateKeepsWholeCharacters) {
    EXPECT_EQ(Abbreviate("门开了", 3), "门开了");
    EXPECT_EQ(Abbreviate("门开了吗", 3), "门开了…");
    EXPECT_EQ(Abbreviate(std::string(50'000'000, 'x'), 80), std::string(80, 'x') + "…");
    // Broken bytes count one each, so that a run of them is cut too.
    EXPECT_EQ(Abbreviate(std::string(10, '\x80'), 2), "\x80\x80…");
}

} // namespace
