/*
 * Draws a list in one pass per frame: Draw picks the target, converts the vertices into the shared
 * context, and hands the target a callback with which it draws ranges of commands. Each command is
 * then clipped, given its texture and sent to the target as a shape, a flat rectangle or
 * triangles, with an outline before and a glow after where its effect asks for them. The helpers
 * share the context's scratch vertices and converted list vertices, so they work only inside a
 * frame, after Draw has filled the latter. Bitmap sizing, pixel snapping and the choice of targets
 * are settled once, in the constructor.
 */
#include "platform/render/Renderer.h"

#include "platform/render/CanvasDrawTarget.h"
#include "platform/render/RenderContext.h"
#include "platform/render/SdlDrawTarget.h"
#include "platform/runtime/Log.h"
#include "platform/text/GlyphAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>
#include <vector>

namespace Platform {
namespace {

using Drawing::ToByte;
using Drawing::ToSdl;

// How a command's texture lies on the screen: position = origin + u × along + v × down, in UI
// space. Taken from the first triangle; invalid when that triangle has no texture extent.
struct TextureFrame {
    bool valid = false;
    float originX = 0, originY = 0, uX = 0, uY = 0, vX = 0, vY = 0;

    // Solves the two edges a→b and a→c for the screen vectors of one whole u and one whole v. With
    // a at (100, 300) uv (0, 0), b at (300, 300) uv (1, 0) and c at (300, 200) uv (1, 1), det is
    // 1, u is (200, 0), v is (0, −100) and the origin (100, 300). At(0.5, 0.5) is then (200, 250),
    // the middle.
    static TextureFrame Of(const Vertex& a, const Vertex& b, const Vertex& c) {
        TextureFrame frame;
        const float du1 = b.u - a.u, dv1 = b.v - a.v, du2 = c.u - a.u, dv2 = c.v - a.v;
        const float det = du1 * dv2 - du2 * dv1;
        // The three texture points lie on a line or coincide, so no frame can be solved; `valid`
        // stays false and callers fall back on the command's rectangle or leave the decoration
        // out.
        if (std::abs(det) < 1e-9f)
            return frame;
        const float dx1 = b.x - a.x, dy1 = b.y - a.y, dx2 = c.x - a.x, dy2 = c.y - a.y;
        frame.uX = (dx1 * dv2 - dx2 * dv1) / det;
        frame.uY = (dy1 * dv2 - dy2 * dv1) / det;
        frame.vX = (dx2 * du1 - dx1 * du2) / det;
        frame.vY = (dy2 * du1 - dy1 * du2) / det;
        frame.originX = a.x - frame.uX * a.u - frame.vX * a.v;
        frame.originY = a.y - frame.uY * a.u - frame.vY * a.v;
        frame.valid = true;
        return frame;
    }
    // Lengths of the vectors rather than differences of x and y, so a turned sprite keeps its true
    // size.
    float Width() const { return std::hypot(uX, uY); }
    float Height() const { return std::hypot(vX, vY); }
    void At(float u, float v, float& x, float& y) const {
        x = originX + uX * u + vX * v;
        y = originY + uY * u + vY * v;
    }
};

// What a command samples, and for a sprite the picture at the size it is drawn.
struct CommandTexture {
    Sampled sampled;
    SpriteTexture sprite;
    int drawnWidth = 0, drawnHeight = 0;
};

// Clips the target to the picture (graphics may reach past it: backdrops made for wider screens;
// the bars beside it stay black), the command's clip and `within`; false when nothing is left.
bool ClipCommand(DrawTarget& target, const RenderContext& context, const DrawList& list,
                 const DrawCommand& command, const ScreenRect* within) {
    ScreenRect area{0, 0, static_cast<float>(list.width), static_cast<float>(list.height)};
    if (command.clipped)
        area = Drawing::Overlap(area, command.clip);
    if (within)
        area = Drawing::Overlap(area, *within);
    // The areas are intersected in UI space and turned into pixels once, at the end. An area that
    // covers no pixel centre leaves the target's clip as it was, so the caller must not draw after
    // false.
    const SDL_Rect clip = Drawing::PixelRect(area, context.placement);
    if (clip.w <= 0 || clip.h <= 0)
        return false;
    target.SetClip(clip);
    return true;
}

// The glyph page or the sprite picture the command samples; false when it has none to draw.
bool SampleCommand(RenderContext& context, const DrawCommand& command, const TextureFrame& frame,
                   CommandTexture& texture) {
    if (command.texture.kind == TextureKind::Glyphs) {
        const GlyphAtlas& atlas = GlyphAtlas::Shared();
        const int page = command.texture.glyphPage;
        if (page < 0 || page >= atlas.PageCount())
            return false;
        texture.sampled.glyphPage = page;
        texture.sampled.texels = Texels{atlas.PagePixels(page), GlyphAtlas::pageSize, GlyphAtlas::pageSize,
                                        GlyphAtlas::pageSize, true};
        // Glyphs are laid out in the list's units: in a picture of another scale the canvas
        // filters them.
        texture.sampled.scaling = context.placement.fit.scale != 1;
    } else if (command.texture.kind == TextureKind::Sprite) {
        // Measured from the texture's frame, because a command may show only part of its texture:
        // a quad 100 wide with u from 0 to 0.5 belongs to a picture 200 wide. Multiplied by the
        // output scale, 200 units at 1.5 ask for 300 pixels.
        const float width = frame.valid ? frame.Width() : command.rect.width;
        const float height = frame.valid ? frame.Height() : command.rect.height;
        // Kept in `texture` because the outline and silhouette are asked for at the same size, to
        // match this picture.
        texture.drawnWidth = static_cast<int>(std::lround(width * context.outputScaleX));
        texture.drawnHeight = static_cast<int>(std::lround(height * context.outputScaleY));
        texture.sprite =
            context.sprites.Picture(command.texture.spritePath, texture.drawnWidth, texture.drawnHeight);
        if (!texture.sprite.texture)
            return false;
        texture.sampled.texture = texture.sprite.texture;
        texture.sampled.texels = Drawing::TexelsOf(texture.sprite);
        texture.sampled.scaling = true;
    }
    return true;
}

// The sprite's shape grown by the outline's width, behind the sprite.
void DrawOutline(DrawTarget& target, RenderContext& context, const DrawList& list, const DrawCommand& command,
                 const TextureFrame& frame, const CommandTexture& texture, const SpriteDecoration& decoration,
                 const Color& tint) {
    const SpriteTexture& sprite = texture.sprite;
    // The outline's width is in UI units but the mask is made in the sprite's pixels, which need
    // not be the drawn ones. A sprite 400 pixels wide drawn over 200 units has 2 pixels per unit,
    // so a width of 3 gives a radius of 6. The floor of 1e-3 keeps a sprite with no width from
    // dividing by zero.
    const float pixelsPerUnit = static_cast<float>(sprite.width) / std::max(frame.Width(), 1e-3f);
    const float radius = decoration.outlineWidth * pixelsPerUnit;
    const SpriteTexture outline =
        context.sprites.Outline(command.texture.spritePath, texture.drawnWidth, texture.drawnHeight, radius);
    if (!outline.texture)
        return;
    const std::uint32_t* indices = list.indices.data() + command.firstIndex;
    // The part of the sprite the command shows, as the range of its texture coordinates; the
    // outline is one quad around that whole range, however many triangles the command has.
    float uMin = 1e9f, uMax = -1e9f, vMin = 1e9f, vMax = -1e9f;
    for (std::uint32_t i = 0; i < command.indexCount; ++i) {
        const Vertex& vertex = list.vertices[indices[i]];
        uMin = std::min(uMin, vertex.u), uMax = std::max(uMax, vertex.u);
        vMin = std::min(vMin, vertex.v), vMax = std::max(vMax, vertex.v);
    }
    // The mask's margin in the sprite's own texture coordinates, so that the frame can place
    // corners outside the sprite. A padding of 8 on a sprite 400 wide is 0.02, and the quad runs
    // from u = −0.02 to 1.02.
    const float padU = static_cast<float>(outline.padding) / sprite.width;
    const float padV = static_cast<float>(outline.padding) / sprite.height;
    const Color& base = decoration.outlineColor;
    // The outline takes only the tint's alpha, so it fades with the sprite but keeps its own
    // colour.
    const SDL_Color color = ToSdl(base.WithAlpha(base.a * tint.a));
    context.scratch.clear();
    for (const auto& [u, v] : {std::pair{uMin - padU, vMin - padV}, std::pair{uMax + padU, vMin - padV},
                               std::pair{uMax + padU, vMax + padV}, std::pair{uMin - padU, vMax + padV}}) {
        Vertex corner;
        frame.At(u, v, corner.x, corner.y);
        SDL_Vertex converted = context.Convert(corner);
        converted.color = color;
        // From the sprite's coordinates to the mask's, which begin one padding earlier: with a
        // mask 416 wide, u = −0.02 gives (−8 + 8) / 416 = 0 and u = 1.02 gives (408 + 8) / 416 =
        // 1.
        converted.tex_coord = {(u * sprite.width + outline.padding) / outline.width,
                               (v * sprite.height + outline.padding) / outline.height};
        context.scratch.push_back(converted);
    }
    target.DrawUprightQuad(outline, context.scratch.data());
}

// Brightening: the sprite's silhouette in white laid over it at the glow's amount.
void DrawGlow(DrawTarget& target, RenderContext& context, const DrawList& list, const DrawCommand& command,
              const CommandTexture& texture, float amount) {
    const SpriteTexture silhouette =
        context.sprites.Silhouette(command.texture.spritePath, texture.drawnWidth, texture.drawnHeight);
    if (!silhouette.texture)
        return;
    const std::uint32_t* indices = list.indices.data() + command.firstIndex;
    context.scratch.clear();
    for (std::uint32_t i = 0; i < command.indexCount; ++i) {
        // Already placed and snapped by Draw, so the silhouette falls on the same pixels as the
        // sprite, with the same texture coordinates. Vertices are copied out in index order, which
        // is why no indices are passed on below.
        SDL_Vertex vertex = context.listVertices[indices[i]];
        // The glow is scaled by each vertex's alpha, so a sprite that fades out takes its glow
        // with it.
        vertex.color = SDL_Color{255, 255, 255, ToByte(amount * list.vertices[indices[i]].color.a)};
        context.scratch.push_back(vertex);
    }
    target.DrawTriangles(Sampled{silhouette.texture, -1, Drawing::TexelsOf(silhouette)},
                         context.scratch.data(), static_cast<int>(context.scratch.size()), nullptr, 0);
}

} // namespace

// The surface and renderer behind a picture in memory, which it owns, or those of a window, which
// it only borrows.
struct Renderer::Offscreen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Set when the surface is a window's: fetched again for each frame (a resize makes a new one),
    // and it and the renderer belong to others.
    SDL_Window* window = nullptr;
    ~Offscreen() {
        if (window)
            return;
        // The renderer goes first, because it draws into the surface. Either may be null when
        // CreateOffscreen gave up halfway.
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (surface)
            SDL_FreeSurface(surface);
    }
};

Renderer::Renderer(SDL_Renderer* target) : Renderer(target, nullptr) {}

Renderer::Renderer(SDL_Renderer* target, std::unique_ptr<Offscreen> offscreen)
    : target_(target), offscreen_(std::move(offscreen)) {
    // Zeroed, so that a failed query leaves no flags set and the renderer counts as not software.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(target_, &info);
    // The software renderer samples without filtering, so bitmaps are resampled to the drawn size.
    const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Only the picture in memory is drawn without SDL, from the sprites' own pixels.
    const bool inMemory = offscreen_ && software;
    context_ =
        std::make_unique<RenderContext>(target_, software ? BitmapSizing::Resample : BitmapSizing::Native,
                                        inMemory ? SpritePixels::Kept : SpritePixels::Dropped, software);
    // A window keeps a picture of the commands that stay the same from frame to frame.
    const bool window = offscreen_ && offscreen_->window;
    // The last argument says whether still commands may be kept as a texture: yes for a window's
    // surface, no for a picture in memory, and for a caller's own renderer only where SDL can draw
    // into textures.
    throughSdl_ = std::make_unique<SdlDrawTarget>(
        *context_, software, offscreen_ ? window : SDL_RenderTargetSupported(target_) == SDL_TRUE);
    if (inMemory)
        inMemory_ = std::make_unique<CanvasDrawTarget>(*context_, offscreen_->surface, window);
}

std::unique_ptr<Renderer> Renderer::CreateForWindowSurface(SDL_Window* window, SDL_Renderer* target,
                                                           std::string& error) {
    SDL_RendererInfo info{};
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (SDL_GetRendererInfo(target, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0 || !surface) {
        error = std::string("the window has no surface drawn by SDL's software renderer: ") + SDL_GetError();
        return nullptr;
    }
    // The canvas writes 32-bit pixels with alpha on top; an X window's surface has them so.
    if (!CanvasDrawTarget::PixelsFit(surface)) {
        error = std::string("the window's pixels are ") + SDL_GetPixelFormatName(surface->format->format);
        return nullptr;
    }
    auto offscreen = std::make_unique<Offscreen>();
    offscreen->surface = surface;
    offscreen->renderer = target;
    // Setting the window is what makes the destructor leave the caller's surface and renderer
    // alone.
    offscreen->window = window;
    return std::unique_ptr<Renderer>(new Renderer(target, std::move(offscreen)));
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(std::string& error, int width, int height) {
    auto offscreen = std::make_unique<Offscreen>();
    offscreen->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!offscreen->surface) {
        error = std::string("cannot make a picture to draw into: ") + SDL_GetError();
        return nullptr;
    }
    // On failure the surface made above is freed by Offscreen's destructor on return.
    offscreen->renderer = SDL_CreateSoftwareRenderer(offscreen->surface);
    if (!offscreen->renderer) {
        error = std::string("cannot make a software renderer: ") + SDL_GetError();
        return nullptr;
    }
    // Read out first: the order in which arguments are evaluated is not fixed, and `offscreen` may
    // be moved from before its renderer is read.
    SDL_Renderer* target = offscreen->renderer;
    return std::unique_ptr<Renderer>(new Renderer(target, std::move(offscreen)));
}

// Defaulted here, where the types that the header only declares are complete. Members go in
// reverse order: the targets before the context they refer to, and the context, which destroys
// glyph textures, before the Offscreen that may own their renderer.
Renderer::~Renderer() = default;

void Renderer::SetResourceRoot(const std::string& folder) {
    SetFileResolver(ResourceFileFinder::Sprites(folder));
}

void Renderer::KeepFirstPicturesIn(const std::filesystem::path& folder) {
    context_->sprites.KeepFirstPicturesIn(folder);
}

void Renderer::UsePicturesMadeAhead(const std::filesystem::path& folder) {
    context_->sprites.UsePicturesMadeAhead(folder);
}

bool Renderer::RefinePicture() {
    return context_->sprites.RefinePicture();
}

void Renderer::SetFileResolver(FileResolver resolver) {
    context_->sprites.SetResolver(std::move(resolver));
}

void Renderer::SetClearColor(const Color& color) {
    context_->clearColor = color;
}

// Chosen anew each frame, since a window's surface can be replaced between frames. Follow decides
// whether the canvas can take the new one; otherwise this frame goes through SDL.
DrawTarget& Renderer::TargetOfFrame() {
    if (offscreen_ && offscreen_->window) {
        offscreen_->surface = SDL_GetWindowSurface(offscreen_->window);
        return inMemory_->Follow(offscreen_->surface) ? static_cast<DrawTarget&>(*inMemory_) : *throughSdl_;
    }
    return inMemory_ ? static_cast<DrawTarget&>(*inMemory_) : *throughSdl_;
}

void Renderer::Draw(const DrawList& list) {
    RenderContext& context = *context_;
    // Starts each frame from the plain placement, so no scale or offset of an earlier frame or
    // list size is left over.
    context.placement = Placement{static_cast<float>(list.height)};
    DrawTarget& target = TargetOfFrame();
    target.BeginFrame(list);
    SDL_RenderSetClipRect(target_, nullptr);
    context.listVertices.clear();
    context.listVertices.reserve(list.vertices.size());
    // Convert reads the placement, which therefore must not change from here to the end of the
    // frame. The result has one entry for each list vertex, so the list's indices serve both
    // arrays.
    for (const Vertex& vertex : list.vertices)
        context.listVertices.push_back(context.Convert(vertex));
    // The target decides which ranges are drawn, and within what area.
    target.DrawFrame(list,
                     [&](std::size_t first, std::size_t end, bool backdropCleared, const ScreenRect* within) {
                         DrawCommands(target, list, first, end, backdropCleared, within);
                     });
    // The last command's clip would otherwise stay on the renderer for whatever is drawn next.
    SDL_RenderSetClipRect(target_, nullptr);
    target.EndFrame();
    context.sprites.EndFrame();
}

void Renderer::DrawCommands(DrawTarget& target, const DrawList& list, std::size_t first, std::size_t end,
                            bool backdropCleared, const ScreenRect* within) {
    for (std::size_t i = first; i < end; ++i) {
        const Platform::DrawCommand& command = list.commands[i];
        if (!Drawing::RefersInside(list, command)) {
            // A fault of the list's builder: reported once, and the command is left out.
            assert(!"draw command refers past the end of the draw list");
            if (!reportedBadCommand_)
                Log::Error("draw command refers past the end of the draw list; such commands are skipped");
            reportedBadCommand_ = true;
            continue;
        }
        if (backdropCleared && i == 0) {
            // Its first rectangle is the clear colour already.
            Platform::DrawCommand rest = command;
            rest.firstIndex += 6;
            rest.indexCount -= 6;
            DrawCommand(target, list, rest, within);
            continue;
        }
        DrawCommand(target, list, command, within);
    }
}

void Renderer::DrawCommand(DrawTarget& target, const DrawList& list, const Platform::DrawCommand& command,
                           const ScreenRect* within) {
    RenderContext& context = *context_;
    if (!ClipCommand(target, context, list, command, within))
        return;
    const std::uint32_t* indices = list.indices.data() + command.firstIndex;
    // The first vertex's colour stands for the whole command in shapes and outlines; a command
    // without indices has no vertex to read and counts as white.
    const Color tint = command.indexCount > 0 ? list.vertices[indices[0]].color : Color::White();
    const DrawEffect* effect = DrawEffect::Of(command.material.get());
    // Tested before the index count, because a shape is made from the command's rectangle and
    // needs no triangles.
    if (effect && effect->DrawsShape()) {
        effect->Shape(*command.material, command.rect, tint, context.shape);
        target.DrawShape(context.shape, nullptr);
        return;
    }
    if (command.indexCount < 3)
        return;
    // FillFlatRectangle comes last in the test because it draws when it returns true; on false the
    // command goes on as ordinary triangles.
    if (command.texture.kind == TextureKind::None && !effect && target.FillFlatRectangle(list, command))
        return;

    const TextureFrame frame =
        TextureFrame::Of(list.vertices[indices[0]], list.vertices[indices[1]], list.vertices[indices[2]]);
    CommandTexture texture;
    if (!SampleCommand(context, command, frame, texture))
        return;
    // Decorations need a sprite picture to take the shape from and a valid frame to place it with;
    // without either, the command is drawn plain.
    const SpriteDecoration decoration = effect && texture.sprite.texture && frame.valid
                                            ? effect->Decoration(*command.material)
                                            : SpriteDecoration{};
    // The order is the layering: the outline lies beneath the sprite, the glow on top of it.
    if (decoration.outline)
        DrawOutline(target, context, list, command, frame, texture, decoration, tint);
    target.DrawCommandTriangles(texture.sampled, list, command);
    if (decoration.glow)
        DrawGlow(target, context, list, command, texture, decoration.glowAmount);
}

RgbaImage Renderer::ReadPixels() const {
    if (!offscreen_ || !offscreen_->surface)
        return throughSdl_->ReadPixels();
    const SDL_Surface* surface = offscreen_->surface;
    RgbaImage image(surface->w, surface->h);
    // Goes from the surface's format and pitch to tightly packed rows of 4 bytes a pixel.
    // SDL_PIXELFORMAT_RGBA32 names the byte order R, G, B, A in memory, whatever the machine's
    // endianness.
    SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_RGBA32, image.pixels.data(), surface->w * 4);
    return image;
}

bool Renderer::SavePng(const std::string& file, std::string& error) const {
    return ReadPixels().SavePng(file, error);
}

} // namespace Platform
