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

TEST(GlyphAtlasTest, FillsFurtherPagesWhenOneIsFull) {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    atlas.Clear();
    std::string text;
    for (char32_t c = 0x4E00; c < 0x4E00 + 400; ++c) {
        const char32_t cp = c;
        text += static_cast<char>(0xE0 | (cp >> 12));
        text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (cp & 0x3F));
    }
    const TextLayoutResult result = TextLayout::Build(text, SettingsOfSize(96));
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
