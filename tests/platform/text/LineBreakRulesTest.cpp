#include "platform/text/LineBreakRules.h"

#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform {
namespace {

// The text with a | at every place where a line may break.
std::string MarkBreaks(std::string_view text) {
    std::vector<char32_t> codepoints;
    for (std::size_t position = 0; position < text.size();)
        codepoints.push_back(Utf8::Next(text, position));
    std::string marked;
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        if (i > 0 && LineBreakRules::CanBreakBetween(codepoints[i - 1], codepoints[i]))
            marked += '|';
        Utf8::Append(marked, codepoints[i]);
    }
    return marked;
}

struct RuleCase {
    const char* name;
    const char* marked; // the expected places, as MarkBreaks writes them
};

TEST(LineBreakRulesTest, MarksThePlacesALineMayBreak) {
    const std::vector<RuleCase> cases = {
        {"between Chinese characters", "门|外|是|院|子"},
        {"never before a closing mark", "答|案。|门！|外"},
        {"never after an opening mark", "她|说：|“走|吧”"},
        {"corner brackets", "「子|夜」|时|分"},
        {"a straight double quote sticks to both sides", "他|说：\"你|好\"。"},
        {"a straight single quote sticks to both sides", "她|说：'走'吧"},
        {"straight quotes in Latin text break only after spaces", "say |\"hi\" |now"},
        {"a quote after a space may start a line", "他|说 |\"走\""},
        {"the yuan sign stays with its amount", "价|格|￥99|元"},
        {"the dollar sign stays with its amount", "花|了 |$5|块"},
        {"a currency sign before a Chinese character", "$一|二"},
        {"other prefix currencies", "€20 |£5 |¥8|元"},
        {"a percent sign stays with its number", "涨|了|5%。"},
        {"Latin words break at spaces", "hello |world"},
        {"an ideographic space may end a line", "一|二　|三"},
    };
    for (const RuleCase& c : cases) {
        std::string plain;
        for (const char* p = c.marked; *p; ++p)
            if (*p != '|')
                plain += *p;
        EXPECT_EQ(MarkBreaks(plain), c.marked) << c.name;
    }
}

} // namespace
} // namespace Platform
