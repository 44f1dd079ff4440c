#include "platform/text/GlyphAtlas.h"

#include "platform/runtime/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cassert>

namespace Platform {
namespace {

// Empty pixels around each bitmap, so that filtering never bleeds a neighbour in.
constexpr int padding = 1;

std::string FaceKey(const FontFace& face) {
    return face.file + "#" + std::to_string(face.index);
}

std::uint64_t GlyphKey(int font, char32_t codepoint) {
    return (static_cast<std::uint64_t>(font) << 32) | codepoint;
}

} // namespace

// A font file's face, opened once and set to each size in turn: opening a CJK face parses its
// tables (milliseconds each time), setting its size is cheap.
struct GlyphAtlas::OpenedFace {
    TTF_Font* font = nullptr;
    int pixelSize = 0;
    ~OpenedFace() {
        if (font)
            TTF_CloseFont(font);
    }
};

struct GlyphAtlas::OpenedFont {
    OpenedFace* face = nullptr;
    int pixelSize = 0;
    FontMetrics metrics;

    TTF_Font* AtSize() const {
        if (face->pixelSize != pixelSize && TTF_SetFontSize(face->font, pixelSize) == 0)
            face->pixelSize = pixelSize;
        return face->font;
    }
};

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas() = default;

GlyphAtlas::~GlyphAtlas() {
    fonts_.clear();
    faces_.clear();
    if (rasteriserStarted_)
        TTF_Quit();
}

int GlyphAtlas::OpenFont(const FontFace& face, int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    const auto key = std::make_pair(FaceKey(face), pixelSize);
    if (auto it = fontIds_.find(key); it != fontIds_.end())
        return it->second;
    if (face.file.empty() || failedFonts_.contains(key))
        return -1;
    if (!rasteriserStarted_) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("cannot start the font rasteriser: ") + TTF_GetError());
            failedFonts_.insert(key);
            return -1;
        }
        rasteriserStarted_ = true;
    }
    std::unique_ptr<OpenedFace>& shared = faces_[key.first];
    if (!shared) {
        TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
        if (!font) {
            Log::Error("cannot open font " + face.file + ": " + TTF_GetError());
            faces_.erase(key.first);
            failedFonts_.insert(key);
            return -1;
        }
        shared = std::make_unique<OpenedFace>();
        shared->font = font;
        shared->pixelSize = pixelSize;
    }
    auto opened = std::make_unique<OpenedFont>();
    opened->face = shared.get();
    opened->pixelSize = pixelSize;
    TTF_Font* font = opened->AtSize();
    opened->metrics = {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
                       static_cast<float>(TTF_FontLineSkip(font))};
    fonts_.push_back(std::move(opened));
    const int id = static_cast<int>(fonts_.size()) - 1;
    fontIds_[key] = id;
    return id;
}

FontMetrics GlyphAtlas::Metrics(int font) const {
    assert(font >= 0 && font < static_cast<int>(fonts_.size()) && "unknown font handle");
    return fonts_[font]->metrics;
}

const AtlasGlyph& GlyphAtlas::Glyph(int font, char32_t codepoint) {
    const std::uint64_t key = GlyphKey(font, codepoint);
    if (auto it = glyphs_.find(key); it != glyphs_.end())
        return it->second;
    return glyphs_.emplace(key, Rasterise(font, codepoint)).first->second;
}

AtlasGlyph GlyphAtlas::Rasterise(int font, char32_t codepoint) {
    assert(font >= 0 && font < static_cast<int>(fonts_.size()) && "unknown font handle");
    TTF_Font* ttf = fonts_[font]->AtSize();
    AtlasGlyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(ttf, codepoint, &minX, &maxX, &minY, &maxY, &advance) == 0)
        glyph.advance = static_cast<float>(advance);
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(ttf, codepoint, SDL_Color{255, 255, 255, 255});
    if (!rendered)
        return glyph;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface)
        return glyph;

    // Crop to the inked pixels; the rest of the rendered box is empty.
    int left = surface->w, right = -1, top = surface->h, bottom = -1;
    auto alphaAt = [surface](int x, int y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        return static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
    };
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (alphaAt(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right >= 0) {
        glyph.hasBitmap = true;
        glyph.width = right - left + 1;
        glyph.height = bottom - top + 1;
        Reserve(glyph.width, glyph.height, glyph.page, glyph.x, glyph.y);
        Page& page = pages_[glyph.page];
        for (int y = 0; y < glyph.height; ++y)
            for (int x = 0; x < glyph.width; ++x)
                page.pixels[(glyph.y + y) * pageSize + glyph.x + x] = alphaAt(left + x, top + y);
        page.version = ++lastVersion_;
        // The rendered box starts at the pen (shifted right by a negative left bearing) and
        // its top row is the font's ascent line.
        const int penColumn = minX < 0 ? -minX : 0;
        glyph.left = static_cast<float>(left - penColumn);
        glyph.top = fonts_[font]->metrics.ascent - static_cast<float>(top);
    }
    SDL_FreeSurface(surface);
    return glyph;
}

void GlyphAtlas::Reserve(int width, int height, int& page, int& x, int& y) {
    assert(width + 2 * padding <= pageSize && height + 2 * padding <= pageSize && "glyph larger than a page");
    auto fits = [&](Page& candidate) {
        if (candidate.shelfX + width + 2 * padding > pageSize) {
            candidate.shelfY += candidate.shelfHeight;
            candidate.shelfX = 0;
            candidate.shelfHeight = 0;
            candidate.shelves.push_back(Shelf{lastVersion_, candidate.shelfY});
        }
        return candidate.shelfY + height + 2 * padding <= pageSize;
    };
    if (pages_.empty() || !fits(pages_.back())) {
        Page& added = pages_.emplace_back();
        added.pixels.assign(static_cast<std::size_t>(pageSize) * pageSize, 0);
        added.created = ++lastVersion_;
        added.shelves.push_back(Shelf{added.created, 0});
    }
    Page& target = pages_.back();
    page = static_cast<int>(pages_.size()) - 1;
    x = target.shelfX + padding;
    y = target.shelfY + padding;
    target.shelfX += width + 2 * padding;
    target.shelfHeight = std::max(target.shelfHeight, height + 2 * padding);
}

const std::uint8_t* GlyphAtlas::PagePixels(int page) const {
    assert(page >= 0 && page < PageCount() && "unknown glyph page");
    return pages_[page].pixels.data();
}

std::uint64_t GlyphAtlas::PageVersion(int page) const {
    assert(page >= 0 && page < PageCount() && "unknown glyph page");
    return pages_[page].version;
}

GlyphAtlas::RowSpan GlyphAtlas::RowsChangedSince(int page, std::uint64_t version) const {
    assert(page >= 0 && page < PageCount() && "unknown glyph page");
    const Page& shown = pages_[page];
    const int used = shown.shelfY + shown.shelfHeight;
    if (version >= shown.version)
        return RowSpan{used, used};
    if (version < shown.created)
        return RowSpan{0, used};
    // Shelves before the one open at `version` were full by then.
    int top = 0;
    for (const Shelf& shelf : shown.shelves)
        if (shelf.openedAfter <= version)
            top = shelf.top;
    return RowSpan{top, used};
}

void GlyphAtlas::Clear() {
    glyphs_.clear();
    pages_.clear();
}

} // namespace Platform
