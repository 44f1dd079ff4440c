/*
 * Turns list vertices into SDL vertices, uploads glyph coverage as SDL textures, and holds the
 * small colour, rectangle and list tests that drawing relies on. Convert reads `placement`, so the
 * frame's placement has to be set before it runs. TextureOf sends glyph pages to GlyphTexture,
 * which makes a page's texture on first use and refreshes it by version, while a sprite brings its
 * own. StillCommands compares a list with the one before it to find whether a kept picture still
 * holds.
 */
#include "platform/render/RenderContext.h"

#include "platform/text/GlyphAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace Platform {

RenderContext::RenderContext(SDL_Renderer* renderer, BitmapSizing sizing, SpritePixels pixels, bool snap)
    : sdl(renderer), sprites(renderer, sizing, pixels), snapToPixels(snap) {}

// The renderer `sdl` has to be alive still: SDL frees a renderer's textures along with it, and
// these would be freed twice.
RenderContext::~RenderContext() {
    for (GlyphPageTexture& page : glyphPages_)
        if (page.texture)
            SDL_DestroyTexture(page.texture);
}

SDL_Vertex RenderContext::Convert(const Vertex& vertex) const {
    float x = placement.X(vertex.x), y = placement.Y(vertex.y);
    if (snapToPixels)
        x = std::round(x), y = std::round(y);
    return SDL_Vertex{{x, y}, Drawing::ToSdl(vertex.color), {vertex.u, vertex.v}};
}

SDL_Texture* RenderContext::TextureOf(const Sampled& sampled) {
    return sampled.glyphPage >= 0 ? GlyphTexture(sampled.glyphPage) : sampled.texture;
}

// The pointer holds until the next call, which may move the storage.
const int* RenderContext::Sequence(int count) {
    sequence_.resize(static_cast<std::size_t>(count));
    std::iota(sequence_.begin(), sequence_.end(), 0);
    return sequence_.data();
}

SDL_Texture* RenderContext::GlyphTexture(int page) {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    if (page < 0 || page >= atlas.PageCount())
        return nullptr;
    // Grown before the reference below is taken, since resizing may move the entries. New entries
    // have no texture and version 0.
    if (static_cast<int>(glyphPages_.size()) <= page)
        glyphPages_.resize(page + 1);
    GlyphPageTexture& uploaded = glyphPages_[page];
    if (!uploaded.texture) {
        uploaded.texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             GlyphAtlas::pageSize, GlyphAtlas::pageSize);
        if (!uploaded.texture)
            return nullptr;
        SDL_SetTextureBlendMode(uploaded.texture, SDL_BLENDMODE_BLEND);
    }
    if (uploaded.version != atlas.PageVersion(page)) {
        // Only the rows glyphs were added to: a whole page is four megabytes to convert and send.
        // Rows below those in use are never sampled.
        const GlyphAtlas::RowSpan rows = atlas.RowsChangedSince(page, uploaded.version);
        const SDL_Rect area{0, rows.top, GlyphAtlas::pageSize, rows.bottom - rows.top};
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(area.w) *
                                          static_cast<std::size_t>(area.h));
        // A page holds one coverage byte per texel, so row `top` starts at top × pageSize.
        // Coverage becomes the alpha of white, 0x80 giving 0x80FFFFFF, and the vertex colour then
        // tints the glyph.
        const std::uint8_t* coverage = atlas.PagePixels(page) + static_cast<std::size_t>(area.y) * area.w;
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = (static_cast<std::uint32_t>(coverage[i]) << 24) | 0xFFFFFFu;
        if (area.h > 0)
            SDL_UpdateTexture(uploaded.texture, &area, pixels.data(), area.w * 4);
        uploaded.version = atlas.PageVersion(page);
    }
    return uploaded.texture;
}

std::size_t StillCommands::Shown(const DrawList& list, int pictureWidth, int pictureHeight, bool held,
                                 std::size_t& same) {
    // Compared before `last` is replaced, or the list would be compared with itself.
    same = list.SameLeadingCommands(last);
    last = list.Snapshot();
    if (held && width == pictureWidth && height == pictureHeight && count > 0 && same >= count)
        return count;
    // The picture no longer matches: with count 5, same = 7 keeps it but same = 4 ends here. The
    // caller has to set `count` again once it has drawn a new one.
    count = 0;
    return 0;
}

bool StillCommands::WorthKeeping(const DrawList& list, std::size_t same, int pictureWidth,
                                 int pictureHeight) {
    return same > 0 && same < list.commands.size() && pictureWidth > 0 && pictureHeight > 0;
}

namespace Drawing {

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f));
}

SDL_Color ToSdl(const Color& color) {
    return SDL_Color{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Rgba8 ToRgba8(const SDL_Color& color) {
    return Rgba8{color.r, color.g, color.b, color.a};
}

// A view into the surface's own pixels, valid only as long as the surface is; empty when the
// sprite kept no surface.
Texels TexelsOf(const SpriteTexture& sprite) {
    const SDL_Surface* surface = sprite.surface;
    if (!surface)
        return {};
    return Texels{static_cast<const std::uint8_t*>(surface->pixels),
                  surface->w,
                  surface->h,
                  surface->pitch,
                  false,
                  sprite.visible};
}

SDL_Rect PixelRect(const ScreenRect& rect, const Placement& placement) {
    // Pixel i has its centre at i + 0.5, so the first one inside is ceil(position − 0.5): 10.2
    // gives 10, 10.6 gives 11. Rectangles that share an edge get the same number for it, so they
    // neither overlap nor leave a gap.
    auto edge = [](float position) { return static_cast<int>(std::ceil(position - 0.5f)); };
    const int left = edge(placement.X(rect.x)), upper = edge(placement.Y(rect.y + rect.height));
    return SDL_Rect{left, upper, edge(placement.X(rect.x + rect.width)) - left,
                    edge(placement.Y(rect.y)) - upper};
}

ScreenRect Overlap(const ScreenRect& a, const ScreenRect& b) {
    const float left = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width),
                top = std::min(a.y + a.height, b.y + b.height);
    // Rectangles apart from each other give a size of 0, not a negative one: 0–10 and 20–30 have
    // left 20 and right 10.
    return ScreenRect{left, bottom, std::max(0.f, right - left), std::max(0.f, top - bottom)};
}

bool RefersInside(const DrawList& list, const DrawCommand& command) {
    if (static_cast<std::size_t>(command.firstIndex) + command.indexCount > list.indices.size())
        return false;
    for (std::uint32_t i = 0; i < command.indexCount; ++i)
        if (list.indices[command.firstIndex + i] >= list.vertices.size())
            return false;
    return true;
}

bool StartsOpaque(const DrawList& list) {
    if (list.commands.empty())
        return false;
    const DrawCommand& first = list.commands.front();
    // RefersInside comes last because it walks all the indices, yet before the loop below, which
    // reads vertices through them unchecked.
    if (first.texture.kind != TextureKind::None || first.material || first.clipped || first.indexCount < 6 ||
        !RefersInside(list, first))
        return false;
    std::array<Vector2, 6> corners;
    for (std::uint32_t i = 0; i < 6; ++i) {
        const Vertex& vertex = list.vertices[list.indices[first.firstIndex + i]];
        if (vertex.color.a < 1)
            return false;
        corners[i] = Vector2{vertex.x, vertex.y};
    }
    return TrianglesCoverPicture(corners, static_cast<float>(list.width), static_cast<float>(list.height));
}

} // namespace Drawing

} // namespace Platform
