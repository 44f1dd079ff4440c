#include "util/UnicodeText.h"

#include <gtest/gtest.h>

namespace {

TEST(UnicodeTextTest, TrimsAndTellsBlankByUnicodeWhiteSpace) {
    struct Case {
        const char* text;
        const char* trimmed;
    };
    for (const Case& c :
         {Case{"", ""}, Case{"  钥匙 ", "钥匙"}, Case{"\u3000钥匙\u3000", "钥匙"}, Case{"\t\n a b \r", "a b"},
          Case{"\u00a0\u2003门\u202f", "门"}, Case{"钥\u3000匙", "钥\u3000匙"}, Case{"\u3000 \u3000", ""},
          Case{"\xff", "\xff"}}) {
        EXPECT_EQ(UnicodeText::Trim(c.text), c.trimmed) << c.text;
        EXPECT_EQ(UnicodeText::IsBlank(c.text), std::string(c.trimmed).empty()) << c.text;
    }
}

} // namespace
