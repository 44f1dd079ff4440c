#pragma once

#include "platform/text/FontLocator.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace Platform {

struct FontMetrics {
    float ascent = 0;   // pixels above the baseline
    float descent = 0;  // pixels below the baseline, positive
    float lineSkip = 0; // baseline to baseline
};

struct AtlasGlyph {
    float advance = 0;
    // The bitmap, when the glyph has one (a space has none): its page and pixel rectangle,
    // its left edge relative to the pen and its top edge above the baseline.
    bool hasBitmap = false;
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;
    float left = 0, top = 0;
};

// Glyph bitmaps of every font and size in use, packed into pages of coverage (one byte per
// pixel) that the renderer uploads as white textures. A glyph is rasterised once and reused.
// Main thread only; works without a window.
class GlyphAtlas {
public:
    static constexpr int pageSize = 1024;

    static GlyphAtlas& Shared();

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // A handle of the face at a pixel size; -1 when the font cannot be opened (logged once).
    int OpenFont(const FontFace& face, int pixelSize);
    FontMetrics Metrics(int font) const;
    // The glyph of a code point, rasterised on first use; a font without it shows its missing-glyph box.
    const AtlasGlyph& Glyph(int font, char32_t codepoint);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    // Coverage of the page, pageSize × pageSize bytes, rows from the top.
    const std::uint8_t* PagePixels(int page) const;
    // Grows whenever glyphs are added to the page, so that uploaded copies know they are stale.
    std::uint64_t PageVersion(int page) const;
    // Rows [top, bottom) of a page.
    struct RowSpan {
        int top = 0, bottom = 0;
    };
    // The rows a copy of the page taken at `version` lacks: from the shelf that was open then down
    // to the last row in use, or every row in use for a copy older than the page.
    RowSpan RowsChangedSince(int page, std::uint64_t version) const;
    std::size_t GlyphCount() const { return glyphs_.size(); }
    // Forgets every glyph and page (fonts stay open).
    void Clear();

private:
    struct OpenedFace;
    struct OpenedFont;
    struct Shelf {
        std::uint64_t openedAfter = 0; // the version when it opened; its glyphs come later
        int top = 0;
    };
    struct Page {
        std::vector<std::uint8_t> pixels;
        std::uint64_t created = 0;
        std::uint64_t version = 0;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        std::vector<Shelf> shelves;
    };

    AtlasGlyph Rasterise(int font, char32_t codepoint);
    // Room for a bitmap: the page and the top-left corner.
    void Reserve(int width, int height, int& page, int& x, int& y);

    std::map<std::string, std::unique_ptr<OpenedFace>> faces_;
    std::vector<std::unique_ptr<OpenedFont>> fonts_;
    std::map<std::pair<std::string, int>, int> fontIds_;
    std::set<std::pair<std::string, int>> failedFonts_;
    bool rasteriserStarted_ = false;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    std::vector<Page> pages_;
    // One counter for all pages, so that a page rebuilt after Clear never repeats a version.
    std::uint64_t lastVersion_ = 0;
};

} // namespace Platform
