#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayout.h"

#include "platform/runtime/Log.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

TextSettings SettingsOfSize(float fontSize) {
    TextSettings settings;
    settings.fontSize = fontSize;
    settings.width = 1000;
    settings.height = 200;
    return settings;
}

// `count` consecutive characters of the CJK block from `first`, in UTF-8.
std::string Han(char32_t first, int count) {
    std::string text;
    for (char32_t c = first; c < first + static_cast<char32_t>(count); ++c) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    return text;
}

TEST(GlyphAtlasTest, ReusesGlyphsAlreadyRasterised) {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    atlas.Clear();
    TextLayout::Build("钥匙在门后", SettingsOfSize(32));
    const std::size_t glyphs = atlas.GlyphCount();
    ASSERT_EQ(glyphs, 5u);
    const std::uint64_t version = atlas.PageVersion(0);

    const TextLayoutResult again = TextLayout::Build("门后钥匙", SettingsOfSize(32));
    EXPECT_EQ(atlas.GlyphCount(), glyphs);
    EXPECT_EQ(atlas.PageVersion(0), version) << "no new pixels for known glyphs";
    EXPECT_EQ(again.glyphs.size(), 4u);

    TextLayout::Build("门", SettingsOfSize(48));
    EXPECT_EQ(atlas.GlyphCount(), glyphs + 1) << "another size is another glyph";
    EXPECT_GT(atlas.PageVersion(0), version);
}

TEST(GlyphAtlasTest, GlyphBitmapsHoldInk) {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    atlas.Clear();
    const TextLayoutResult result = TextLayout::Build("永", SettingsOfSize(64));
    ASSERT_EQ(result.glyphs.size(), 1u);
    const PlacedGlyph& glyph = result.glyphs[0];
    const int x0 = static_cast<int>(glyph.u0 * GlyphAtlas::pageSize);
    const int y0 = static_cast<int>(glyph.v0 * GlyphAtlas::pageSize);
    const int x1 = static_cast<int>(glyph.u1 * GlyphAtlas::pageSize);
    const int y1 = static_cast<int>(glyph.v1 * GlyphAtlas::pageSize);
    int inked = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            inked += atlas.PagePixels(glyph.page)[y * GlyphAtlas::pageSize + x] > 128;
    EXPECT_GT(inked, (x1 - x0) * (y1 - y0) / 8);
    // The glyph sits on the first line: under the top, above the rectangle's bottom.
    EXPECT_LT(glyph.y1, 200);
    EXPECT_GT(glyph.y0, 200 - 64 * 1.5f);
}

TEST(GlyphAtlasTest, ACopyOfAPageLacksTheRowsFromTheShelfOpenWhenItWasTakenOn) {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    atlas.Clear();
    const float pageRows = static_cast<float>(GlyphAtlas::pageSize);
    const TextLayoutResult first = TextLayout::Build(Han(0x4E00, 3), SettingsOfSize(64));
    const GlyphAtlas::RowSpan all = atlas.RowsChangedSince(0, 0);
    EXPECT_EQ(all.top, 0);
    for (const PlacedGlyph& glyph : first.glyphs)
        EXPECT_GE(all.bottom, glyph.v1 * pageRows);
    const std::uint64_t firstShelf = atlas.PageVersion(0);
    const GlyphAtlas::RowSpan none = atlas.RowsChangedSince(0, firstShelf);
    EXPECT_EQ(none.top, none.bottom) << "an up-to-date copy lacks nothing";

    // Forty glyphs of 64 pixels more than fill a shelf of 1024.
    TextLayout::Build(Han(0x4E10, 40), SettingsOfSize(64));
    EXPECT_EQ(atlas.RowsChangedSince(0, firstShelf).top, 0) << "the first shelf got glyphs since";
    const std::uint64_t laterShelf = atlas.PageVersion(0);
    const TextLayoutResult added = TextLayout::Build(Han(0x4E80, 1), SettingsOfSize(64));
    ASSERT_EQ(added.glyphs.size(), 1u);
    const GlyphAtlas::RowSpan lacking = atlas.RowsChangedSince(0, laterShelf);
    EXPECT_GT(lacking.top, 0) << "full shelves are not sent again";
    EXPECT_LE(lacking.top, added.glyphs[0].v0 * pageRows);
    EXPECT_GE(lacking.bottom, added.glyphs[0].v1 * pageRows);
    EXPECT_EQ(lacking.bottom, atlas.RowsChangedSince(0, 0).bottom);

    // A page made again after Clear is new to every copy.
    atlas.Clear();
    TextLayout::Build(Han(0x4E00, 1), SettingsOfSize(64));
    EXPECT_EQ(atlas.RowsChangedSince(0, laterShelf).top, 0);
    atlas.Clear();
}

TEST(GlyphAtlasTest, FillsFurtherPagesWhenOneIsFull) {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    atlas.Clear();
    const TextLayoutResult result = TextLayout::Build(Han(0x4E00, 400), SettingsOfSize(96));
    EXPECT_GE(atlas.PageCount(), 2);
    EXPECT_EQ(result.glyphs.back().page, atlas.PageCount() - 1);
    atlas.Clear();
}

TEST(GlyphAtlasTest, MissingFontFileIsReportedAndDrawsNothing) {
    LogCapture log;
    TextSettings settings = SettingsOfSize(32);
    settings.font = "/no/such/font.ttf";
    const TextLayoutResult result = TextLayout::Build("门", settings);
    EXPECT_TRUE(result.glyphs.empty());
    EXPECT_EQ(result.characterCount, 1);
    EXPECT_TRUE(log.Contains("/no/such/font.ttf", LogLevel::Error));
}

} // namespace
} // namespace Platform
