#include "platform/text/TextLayout.h"

#include "platform/text/FontLocator.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Platform {
namespace {

// Noto Sans CJK draws every Chinese character and full-width mark one em wide, so at 40 pixels
// a 200-pixel line holds exactly five.
constexpr float fontSize = 40;
constexpr float fiveCharacters = 200;

TextSettings Settings(float width, float height = 400) {
    TextSettings settings;
    settings.fontSize = fontSize;
    settings.width = width;
    settings.height = height;
    return settings;
}

float UnwrappedWidth(std::string_view text) {
    TextSettings settings = Settings(0);
    settings.wrap = false;
    return TextLayout::Build(text, settings).preferredWidth;
}

TEST(FontLocatorTest, FindsNotoSansCjkThroughFontconfig) {
    const FontFace face = FontLocator::DefaultFont();
    EXPECT_NE(face.file.find("NotoSansCJK"), std::string::npos) << face.file;
}

TEST(FontLocatorTest, TheFontSettingReplacesTheDefault) {
    const FontFace found = FontLocator::DefaultFont();
    FontLocator::SetDefaultFont("/fonts/chosen.ttf");
    EXPECT_EQ(FontLocator::DefaultFont(), (FontFace{"/fonts/chosen.ttf", 0}));
    FontLocator::SetDefaultFont("");
    EXPECT_EQ(FontLocator::DefaultFont(), found);
}

struct BreakCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

TEST(TextLayoutTest, BreaksLinesByChineseRules) {
    const std::vector<BreakCase> cases = {
        {"between any characters", "一二三四五六七八九十", {"一二三四五", "六七八九十"}},
        {"closing mark pulls the character before it down", "一二三四五。六七", {"一二三四", "五。六七"}},
        {"closing marks in a row stay together", "一二三四五」。六", {"一二三四", "五」。六"}},
        {"comma", "一二三四五，六七", {"一二三四", "五，六七"}},
        {"question mark", "一二三四五？六七", {"一二三四", "五？六七"}},
        {"ellipsis", "一二三四五……六", {"一二三四", "五……六"}},
        {"closing bracket", "一二三四五）六七", {"一二三四", "五）六七"}},
        {"opening mark never ends a line", "一二三四「五六」", {"一二三四", "「五六」"}},
        {"opening book title mark", "一二三四《五》六", {"一二三四", "《五》六"}},
        {"fits exactly", "一二三四五", {"一二三四五"}},
        {"explicit newline", "一二\n三", {"一二", "三"}},
        {"empty lines kept", "一\n\n二", {"一", "", "二"}},
        {"carriage return with newline", "一\r\n二", {"一", "二"}},
        {"newline then wrap", "一\n二三四五六七八", {"一", "二三四五六", "七八"}},
        {"ideographic space may end a line", "一二三四　五六", {"一二三四", "五六"}},
        {"empty text", "", {}},
    };
    for (const BreakCase& c : cases) {
        const TextLayoutResult result = TextLayout::Build(c.text, Settings(fiveCharacters));
        EXPECT_EQ(result.lines, c.lines) << c.name;
    }
}

TEST(TextLayoutTest, AParagraphDoesNotEndWithOneCharacterAlone) {
    const std::vector<BreakCase> cases = {
        {"the line above gives up a character", "一二三四五六", {"一二三四", "五六"}},
        {"a closing mark stays with the character", "一二三四五，", {"一二三", "四五，"}},
        {"brackets around one character", "一二三四《五》", {"一二三", "四《五》"}},
        {"marks count as no character", "一二三四五六。", {"一二三四", "五六。"}},
        {"two characters on the last line stay", "一二三四五六七", {"一二三四五", "六七"}},
        {"each paragraph on its own", "一二三四五六\n一二三四五六", {"一二三四", "五六", "一二三四", "五六"}},
        {"the last of several lines", "一二三四五六七八九十甲", {"一二三四五", "六七八九", "十甲"}},
        {"a single line is left alone", "一。", {"一。"}},
    };
    for (const BreakCase& c : cases) {
        const TextLayoutResult result = TextLayout::Build(c.text, Settings(fiveCharacters));
        EXPECT_EQ(result.lines, c.lines) << c.name;
    }
    // A line of two characters would keep only one to give.
    EXPECT_EQ(TextLayout::Build("一二三", Settings(fiveCharacters * 2 / 5)).lines,
              (std::vector<std::string>{"一二", "三"}));
}

TEST(TextLayoutTest, BreaksLatinTextAtSpacesOnly) {
    const float width = UnwrappedWidth("hello world") + 1;
    EXPECT_EQ(TextLayout::Build("hello world again", Settings(width)).lines,
              (std::vector<std::string>{"hello world", "again"}));
    // Trailing spaces hang past the edge instead of forcing a break.
    EXPECT_EQ(TextLayout::Build("hello world    again", Settings(width)).lines,
              (std::vector<std::string>{"hello world", "again"}));
    // A word longer than the line breaks where it overflows.
    const float narrow = UnwrappedWidth("abcd") + 1;
    const TextLayoutResult longWord = TextLayout::Build("abcdefghij", Settings(narrow));
    ASSERT_GE(longWord.lines.size(), 2u);
    EXPECT_EQ(longWord.lines[0], "abcd");
}

TEST(TextLayoutTest, MixedTextBreaksAroundChineseButKeepsLatinWords) {
    const float width = UnwrappedWidth("我有一部iPhone") + 1;
    EXPECT_EQ(TextLayout::Build("我有一部iPhone手机", Settings(width)).lines,
              (std::vector<std::string>{"我有一部iPhone", "手机"}));
    const float shorter = UnwrappedWidth("我有一部iPh") + 1;
    EXPECT_EQ(TextLayout::Build("我有一部iPhone手机", Settings(shorter)).lines,
              (std::vector<std::string>{"我有一部", "iPhone手机"}));
}

TEST(TextLayoutTest, WithoutWrappingOnlyNewlinesBreak) {
    TextSettings settings = Settings(fiveCharacters);
    settings.wrap = false;
    EXPECT_EQ(TextLayout::Build("一二三四五六七\n八", settings).lines,
              (std::vector<std::string>{"一二三四五六七", "八"}));
}

struct VisibleCase {
    std::string text;
    int visible;
    std::string shown;
    std::size_t glyphs;
};

TEST(TextLayoutTest, VisibleCharactersCountTextWithoutMarkup) {
    const std::vector<VisibleCase> cases = {
        {"<color=red>你好</color>世界", 3, "你好世", 3},
        {"<color=red>你好</color>世界", 0, "", 0},
        {"<color=red>你好</color>世界", -1, "你好世界", 4},
        {"<color=red>你好</color>世界", 99, "你好世界", 4},
        // Spaces and newlines count as characters but draw nothing.
        {"一 二\n三", 4, "一 二\n", 2},
        // A character outside the basic plane counts as two, and shows only whole.
        {"𠀀好", 1, "", 0},
        {"𠀀好", 2, "𠀀", 1},
    };
    for (const VisibleCase& c : cases) {
        TextSettings settings = Settings(1000);
        settings.visibleCharacters = c.visible;
        const TextLayoutResult result = TextLayout::Build(c.text, settings);
        EXPECT_EQ(result.visibleText, c.shown) << c.text << " / " << c.visible;
        EXPECT_EQ(result.glyphs.size(), c.glyphs) << c.text << " / " << c.visible;
    }
    EXPECT_EQ(TextLayout::Build("<color=red>你好</color>世界", Settings(1000)).characterCount, 4);
    EXPECT_EQ(TextLayout::Build("𠀀好", Settings(1000)).characterCount, 3);
}

TEST(TextLayoutTest, TypingDoesNotMoveTheCharactersAlreadyShown) {
    TextSettings settings = Settings(fiveCharacters);
    settings.alignment = TextAnchor::MiddleCenter;
    const TextLayoutResult full = TextLayout::Build("一二三四五六七", settings);
    settings.visibleCharacters = 2;
    const TextLayoutResult typed = TextLayout::Build("一二三四五六七", settings);
    ASSERT_EQ(typed.glyphs.size(), 2u);
    EXPECT_EQ(typed.glyphs[1].x0, full.glyphs[1].x0);
    EXPECT_EQ(typed.glyphs[1].y0, full.glyphs[1].y0);
}

struct Box {
    float left, bottom, right, top;
};

Box Bounds(const TextLayoutResult& result) {
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const PlacedGlyph& g : result.glyphs) {
        box.left = std::min(box.left, g.x0);
        box.bottom = std::min(box.bottom, g.y0);
        box.right = std::max(box.right, g.x1);
        box.top = std::max(box.top, g.y1);
    }
    return box;
}

TEST(TextLayoutTest, AlignsTheTextBlockInItsRectangle) {
    struct AlignCase {
        TextAnchor anchor;
        float centreX, centreY; // expected centre of the ink, ±one line's slack
    };
    const float size = 400;
    const std::vector<AlignCase> cases = {
        {TextAnchor::UpperLeft, 20, 370},     {TextAnchor::UpperCenter, 200, 370},
        {TextAnchor::UpperRight, 380, 370},   {TextAnchor::MiddleLeft, 20, 200},
        {TextAnchor::MiddleCenter, 200, 200}, {TextAnchor::MiddleRight, 380, 200},
        {TextAnchor::LowerLeft, 20, 30},      {TextAnchor::LowerCenter, 200, 30},
        {TextAnchor::LowerRight, 380, 30},
    };
    for (const AlignCase& c : cases) {
        TextSettings settings = Settings(size, size);
        settings.alignment = c.anchor;
        const Box box = Bounds(TextLayout::Build("口", settings));
        EXPECT_NEAR((box.left + box.right) / 2, c.centreX, 6) << static_cast<int>(c.anchor);
        EXPECT_NEAR((box.bottom + box.top) / 2, c.centreY, 14) << static_cast<int>(c.anchor);
    }
}

TEST(TextLayoutTest, PreferredSizeAndLineSpacing) {
    const TextLayoutResult one = TextLayout::Build("一二三", Settings(0));
    EXPECT_FLOAT_EQ(one.preferredWidth, 120);
    const TextLayoutResult wrapped = TextLayout::Build("一二三", Settings(80));
    EXPECT_FLOAT_EQ(wrapped.preferredWidth, 120);
    EXPECT_EQ(wrapped.lines.size(), 2u);
    EXPECT_FLOAT_EQ(wrapped.preferredHeight, 2 * one.preferredHeight);

    TextSettings spaced = Settings(80);
    spaced.lineSpacing = 2;
    const TextLayoutResult doubled = TextLayout::Build("口口口", spaced);
    EXPECT_FLOAT_EQ(doubled.preferredHeight, 2 * wrapped.preferredHeight);
    ASSERT_EQ(doubled.glyphs.size(), 3u);
    EXPECT_NEAR(doubled.glyphs[0].y0 - doubled.glyphs[2].y0, one.preferredHeight * 2, 1);
}

TEST(TextLayoutTest, GlyphsCarryTheirTagColour) {
    TextSettings settings = Settings(1000);
    settings.color = Color(0, 0, 1, 0.5f);
    const TextLayoutResult result = TextLayout::Build("<color=red>红</color>蓝", settings);
    ASSERT_EQ(result.glyphs.size(), 2u);
    EXPECT_EQ(result.glyphs[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(result.glyphs[1].color, Color(0, 0, 1, 0.5f));
    EXPECT_EQ(result.glyphs[1].characterIndex, 1);
}

} // namespace
} // namespace Platform
