#pragma once

#include "platform/math/Color.h"
#include "platform/render/DrawEffect.h"
#include "platform/render/DrawList.h"
#include "platform/render/PicturePlacement.h"
#include "platform/render/PixelCanvas.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/TriangleSplitter.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace Platform {

// What triangles sample: nothing, a sprite texture or a glyph page; the SDL texture of a glyph
// page is made only when SDL draws with it.
struct Sampled {
    SDL_Texture* texture = nullptr;
    int glyphPage = -1;
    Texels texels;
    // Whether the canvas may copy the texels at another size: sprite pictures, and text in a scaled
    // picture; other text and the outline and highlight masks keep SDL's own sampling.
    bool scaling = false;
};

// Where the list's UI space (y up) lands in the target's coordinates (y down): turned over, then
// scaled and moved when the renderer places the picture itself; SDL's logical size does that
// for a window's renderer.
struct Placement {
    float listHeight = 0;
    PicturePlacement fit;

    float X(float x) const { return x * fit.scale + fit.offsetX; }
    float Y(float y) const { return (listHeight - y) * fit.scale + fit.offsetY; }
};

// What the renderer and its draw targets share: SDL's renderer of the target (which also draws
// what a picture in memory leaves to it), the textures of sprites and glyphs, and a frame's
// placement and converted vertices.
struct RenderContext {
    RenderContext(SDL_Renderer* renderer, BitmapSizing sizing, SpritePixels pixels, bool snapToPixels);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    SDL_Vertex Convert(const Vertex& vertex) const;
    // The SDL texture that SDL's drawing of `sampled` takes; a glyph page is uploaded again
    // whenever the atlas added glyphs to it.
    SDL_Texture* TextureOf(const Sampled& sampled);
    // 0, 1, 2, … `count` − 1: the indices of triangles drawn in order.
    const int* Sequence(int count);

    SDL_Renderer* sdl;
    SpriteCache sprites;
    std::vector<SDL_Vertex> listVertices;
    std::vector<SDL_Vertex> scratch;
    std::vector<int> scratchIndices;
    EffectShape shape;
    TriangleSplitter splitter;
    float outputScaleX = 1, outputScaleY = 1;
    Placement placement;
    Color clearColor = Color::Black();
    // The software renderer draws two triangles that make an upright rectangle as a rectangle
    // whose position and size it truncates, leaving pixel gaps at fractional edges; on whole pixels
    // it is exact, and nothing drawn moves by more than half a pixel.
    bool snapToPixels = false;

private:
    struct GlyphPageTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
    };
    SDL_Texture* GlyphTexture(int page);

    std::vector<GlyphPageTexture> glyphPages_;
    std::vector<int> sequence_;
};

// Which of the first commands of the list drawn last a target keeps a picture of (a texture, or
// a copy of pixels), so that a frame that starts with them (the room under a plot that types or
// fades) draws only its copy and the rest.
struct StillCommands {
    // The commands the picture shows, of the list drawn last, and its size in pixels.
    std::size_t count = 0;
    int width = 0, height = 0;
    DrawList last;

    // Takes the list as the last one: how many of its first commands the picture, when `held`
    // at width × height, shows already (0: none, or it is to be drawn anew), and in `same` how
    // many of them stayed the same since the last list.
    std::size_t Shown(const DrawList& list, int pictureWidth, int pictureHeight, bool held,
                      std::size_t& same);
    // Whether the first `same` commands are worth a picture: only commands that stayed the same
    // since the last frame, and not all of them (the last command is drawn on top anyway).
    static bool WorthKeeping(const DrawList& list, std::size_t same, int pictureWidth, int pictureHeight);
};

// The renderer's small conversions and tests of a list, shared by its draw targets.
namespace Drawing {

std::uint8_t ToByte(float channel);
SDL_Color ToSdl(const Color& color);
Rgba8 ToRgba8(const SDL_Color& color);
Texels TexelsOf(const SpriteTexture& sprite);
// The pixels whose centres lie inside the rectangle, in the target's coordinates.
SDL_Rect PixelRect(const ScreenRect& rect, const Placement& placement);
ScreenRect Overlap(const ScreenRect& a, const ScreenRect& b);
// Whether the command's indices and the vertices they name lie within the list.
bool RefersInside(const DrawList& list, const DrawCommand& command);
// Whether the list's first command begins with an opaque flat rectangle over the whole picture.
bool StartsOpaque(const DrawList& list);

} // namespace Drawing

} // namespace Platform
