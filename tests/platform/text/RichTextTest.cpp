#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

constexpr Color base(0.5f, 0.5f, 0.5f, 1);

struct TagCase {
    const char* name;
    std::string text;
    std::string shown;
    std::vector<Color> colors;
};

TEST(RichTextTest, ColourTags) {
    const Color red = Color::Red();
    const Color blue(0, 0, 1, 1);
    const std::vector<TagCase> cases = {
        {"named", "<color=red>红</color>白", "红白", {red, base}},
        {"hex", "<color=#0000FF>蓝</color>", "蓝", {blue}},
        {"hex with alpha", "<color=#00FF0080>绿</color>", "绿", {Color(0, 1, 0, 128 / 255.f)}},
        {"quoted and any case", "<COLOR=\"Red\">红</Color>", "红", {red}},
        {"nested", "<color=red>a<color=blue>b</color>c</color>", "abc", {red, blue, red}},
        {"left open colours the rest", "<color=red>ab", "ab", {red, red}},
        {"unknown tag is text", "<b>粗</b>", "<b>粗</b>", std::vector<Color>(8, base)},
        {"bad colour is text", "<color=nope>x", "<color=nope>x", std::vector<Color>(13, base)},
        {"short hex is text", "<color=#FFF>x", "<color=#FFF>x", std::vector<Color>(13, base)},
        {"stray closing tag is text", "</color>x", "</color>x", std::vector<Color>(9, base)},
        {"unfinished tag is text", "a<color=red", "a<color=red", std::vector<Color>(11, base)},
        {"lone angle bracket", "1<2", "1<2", {base, base, base}},
    };
    for (const TagCase& c : cases) {
        const std::vector<StyledCharacter> parsed = RichText::Parse(c.text, base, true);
        std::vector<Color> colors;
        for (const StyledCharacter& character : parsed)
            colors.push_back(character.color);
        EXPECT_EQ(colors, c.colors) << c.name;
        EXPECT_EQ(TextLayout::StripRichText(c.text), c.shown) << c.name;
    }
}

TEST(RichTextTest, MarkupOffKeepsTagsAsText) {
    EXPECT_EQ(RichText::Parse("<color=red>a</color>", base, false).size(), 20u);
}

TEST(RichTextTest, TagColourTakesTheLabelsAlpha) {
    const std::vector<StyledCharacter> parsed =
        RichText::Parse("<color=#FF000080>a", base.WithAlpha(0.5f), true);
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_FLOAT_EQ(parsed[0].color.a, 0.5f * 128 / 255.f);
}

TEST(RichTextTest, MalformedUtf8ReadsAsReplacementCharacters) {
    const std::vector<StyledCharacter> parsed = RichText::Parse("a\xE4\xBD", base, true);
    ASSERT_EQ(parsed.size(), 3u);
    EXPECT_EQ(parsed[1].codepoint, U'\uFFFD');
}

} // namespace
} // namespace Platform
