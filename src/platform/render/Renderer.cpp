#include "platform/render/Renderer.h"

#include "platform/render/DrawEffect.h"
#include "platform/render/PicturePlacement.h"
#include "platform/render/PixelCanvas.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/TriangleSplitter.h"
#include "platform/runtime/Log.h"
#include "platform/text/GlyphAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <numeric>
#include <vector>

namespace Platform {
namespace {

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f));
}

SDL_Color ToSdl(const Color& color) {
    return SDL_Color{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

// How a command's texture lies on the screen: position = origin + u × along + v × down, in UI
// space. Taken from the first triangle; invalid when that triangle has no texture extent.
struct TextureFrame {
    bool valid = false;
    float originX = 0, originY = 0, uX = 0, uY = 0, vX = 0, vY = 0;

    static TextureFrame Of(const Vertex& a, const Vertex& b, const Vertex& c) {
        TextureFrame frame;
        const float du1 = b.u - a.u, dv1 = b.v - a.v, du2 = c.u - a.u, dv2 = c.v - a.v;
        const float det = du1 * dv2 - du2 * dv1;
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
    float Width() const { return std::hypot(uX, uY); }
    float Height() const { return std::hypot(vX, vY); }
    void At(float u, float v, float& x, float& y) const {
        x = originX + uX * u + vX * v;
        y = originY + uY * u + vY * v;
    }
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

// The pixels whose centres lie inside the rectangle, in the target's coordinates.
SDL_Rect PixelRect(const ScreenRect& rect, const Placement& placement) {
    auto edge = [](float position) { return static_cast<int>(std::ceil(position - 0.5f)); };
    const int left = edge(placement.X(rect.x)), upper = edge(placement.Y(rect.y + rect.height));
    return SDL_Rect{left, upper, edge(placement.X(rect.x + rect.width)) - left,
                    edge(placement.Y(rect.y)) - upper};
}

ScreenRect Overlap(const ScreenRect& a, const ScreenRect& b) {
    const float left = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width),
                top = std::min(a.y + a.height, b.y + b.height);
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

struct GlyphPageTexture {
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
};

Rgba8 ToRgba8(const SDL_Color& color) {
    return Rgba8{color.r, color.g, color.b, color.a};
}

Texels TexelsOf(const SDL_Surface* surface) {
    if (!surface)
        return {};
    return Texels{static_cast<const std::uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch,
                  false};
}

// Two triangles that tile an upright rectangle of one colour, the texture lying upright on it.
struct UprightQuad {
    PixelBox box;
    float uLeft = 0, uRight = 0, vTop = 0, vBottom = 0;
    SDL_Color color{};

    static bool Of(const SDL_Vertex* vertices, const int* indices, UprightQuad& quad) {
        const SDL_Vertex& first = vertices[indices[0]];
        float left = first.position.x, right = left, top = first.position.y, bottom = top;
        for (int i = 1; i < 6; ++i) {
            const SDL_Vertex& vertex = vertices[indices[i]];
            const SDL_Color& c = vertex.color;
            if (c.r != first.color.r || c.g != first.color.g || c.b != first.color.b || c.a != first.color.a)
                return false;
            left = std::min(left, vertex.position.x), right = std::max(right, vertex.position.x);
            top = std::min(top, vertex.position.y), bottom = std::max(bottom, vertex.position.y);
        }
        if (!(right > left && bottom > top))
            return false;
        bool seenLeft = false, seenRight = false, seenTop = false, seenBottom = false;
        auto same = [](bool& seen, float& stored, float value) {
            if (!seen) {
                seen = true;
                stored = value;
                return true;
            }
            return stored == value;
        };
        float area = 0;
        for (int t = 0; t < 6; t += 3) {
            const SDL_FPoint& a = vertices[indices[t]].position;
            const SDL_FPoint& b = vertices[indices[t + 1]].position;
            const SDL_FPoint& c = vertices[indices[t + 2]].position;
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
        const float width = right - left, height = bottom - top;
        if (std::abs(area - width * height) > 1e-3f * std::max(1.f, width * height))
            return false;
        for (int i = 0; i < 6; ++i) {
            const SDL_Vertex& vertex = vertices[indices[i]];
            const float x = vertex.position.x, y = vertex.position.y;
            const bool onLeft = x == left, onTop = y == top;
            if ((!onLeft && x != right) || (!onTop && y != bottom))
                return false;
            if (!(onLeft ? same(seenLeft, quad.uLeft, vertex.tex_coord.x)
                         : same(seenRight, quad.uRight, vertex.tex_coord.x)))
                return false;
            if (!(onTop ? same(seenTop, quad.vTop, vertex.tex_coord.y)
                        : same(seenBottom, quad.vBottom, vertex.tex_coord.y)))
                return false;
        }
        // The pixels whose centres lie inside, as triangles fill them.
        auto edge = [](float position) { return static_cast<int>(std::ceil(position - 0.5f)); };
        quad.box = PixelBox{edge(left), edge(top), edge(right), edge(bottom)};
        quad.color = first.color;
        return true;
    }
};

CanvasPoint ToCanvas(const SDL_Vertex& vertex) {
    return CanvasPoint{vertex.position.x, vertex.position.y, ToRgba8(vertex.color)};
}

// Whether the list's first command begins with an opaque flat rectangle over the whole picture.
bool StartsOpaque(const DrawList& list) {
    if (list.commands.empty())
        return false;
    const DrawCommand& first = list.commands.front();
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

// Draws four corners in quad order that make an upright rectangle, with their texture coordinates
// along its edges and one colour, as one copy of the texture; false when they do not.
bool CopyUpright(SDL_Renderer* target, const SpriteTexture& texture, const SDL_Vertex* corners) {
    const SDL_Vertex& first = corners[0];
    const SDL_Vertex* topLeft = &first;
    const SDL_Vertex* bottomRight = &first;
    for (int i = 0; i < 4; ++i) {
        const SDL_Vertex& corner = corners[i];
        const SDL_Vertex& next = corners[(i + 1) % 4];
        // Each edge is a row or a column, on the picture and on the texture alike.
        const bool row = corner.position.y == next.position.y && corner.tex_coord.y == next.tex_coord.y;
        const bool column = corner.position.x == next.position.x && corner.tex_coord.x == next.tex_coord.x;
        const SDL_Color& c = corner.color;
        if (!(row || column) || c.r != first.color.r || c.g != first.color.g || c.b != first.color.b ||
            c.a != first.color.a)
            return false;
        if (corner.position.x <= topLeft->position.x && corner.position.y <= topLeft->position.y)
            topLeft = &corner;
        if (corner.position.x >= bottomRight->position.x && corner.position.y >= bottomRight->position.y)
            bottomRight = &corner;
    }
    const float uLeft = topLeft->tex_coord.x, uRight = bottomRight->tex_coord.x;
    const float vTop = topLeft->tex_coord.y, vBottom = bottomRight->tex_coord.y;
    const SDL_Rect source{static_cast<int>(std::lround(std::min(uLeft, uRight) * texture.width)),
                          static_cast<int>(std::lround(std::min(vTop, vBottom) * texture.height)),
                          static_cast<int>(std::lround(std::abs(uRight - uLeft) * texture.width)),
                          static_cast<int>(std::lround(std::abs(vBottom - vTop) * texture.height))};
    const SDL_FRect where{topLeft->position.x, topLeft->position.y,
                          bottomRight->position.x - topLeft->position.x,
                          bottomRight->position.y - topLeft->position.y};
    if (source.w <= 0 || source.h <= 0 || where.w <= 0 || where.h <= 0)
        return false;
    const int flip = (uLeft > uRight ? SDL_FLIP_HORIZONTAL : 0) | (vTop > vBottom ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture.texture, first.color.r, first.color.g, first.color.b);
    SDL_SetTextureAlphaMod(texture.texture, first.color.a);
    SDL_RenderCopyExF(target, texture.texture, &source, &where, 0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(texture.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture.texture, 255);
    return true;
}

} // namespace

// What triangles sample: nothing, a sprite texture or a glyph page; the SDL texture of a glyph
// page is made only when SDL draws with it.
struct Renderer::Sampled {
    SDL_Texture* texture = nullptr;
    int glyphPage = -1;
    Texels texels;
    // Whether the canvas may copy the texels at another size: sprite pictures, and text in a scaled
    // picture; other text and the outline and highlight masks keep SDL's own sampling.
    bool scaling = false;
};

struct Renderer::Offscreen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Set when the surface is a window's: fetched again for each frame (a resize makes a new one),
    // and it and the renderer belong to others.
    SDL_Window* window = nullptr;
    ~Offscreen() {
        if (window)
            return;
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (surface)
            SDL_FreeSurface(surface);
    }
};

struct Renderer::Caches {
    SpriteCache sprites;
    std::vector<GlyphPageTexture> glyphPages;
    std::vector<SDL_Vertex> listVertices;
    std::vector<SDL_Vertex> scratch;
    EffectShape shape;
    // The shape that hides the rest of the frame (see FindShapeCover).
    EffectShape coverShape;
    std::vector<int> scratchIndices;
    TriangleSplitter splitter;
    // Triangles of one call that the canvas leaves to SDL, and indices for unindexed calls.
    std::vector<int> sdlIndices;
    std::vector<int> sequence;
    std::vector<CanvasPoint> flatCorners;
    float outputScaleX = 1, outputScaleY = 1;
    Placement placement;
    int logicalWidth = 0, logicalHeight = 0;
    // The software renderer draws two triangles that make an upright rectangle as a rectangle
    // whose position and size it truncates, leaving pixel gaps at fractional edges; on whole pixels
    // it is exact, and nothing drawn moves by more than half a pixel.
    bool snapToPixels = false;

    Caches(SDL_Renderer* renderer, BitmapSizing sizing, SpritePixels pixels)
        : sprites(renderer, sizing, pixels) {}
    ~Caches() {
        for (GlyphPageTexture& page : glyphPages)
            if (page.texture)
                SDL_DestroyTexture(page.texture);
    }

    SDL_Vertex Convert(const Vertex& vertex) const {
        float x = placement.X(vertex.x), y = placement.Y(vertex.y);
        if (snapToPixels)
            x = std::round(x), y = std::round(y);
        return SDL_Vertex{{x, y}, ToSdl(vertex.color), {vertex.u, vertex.v}};
    }
};

struct Renderer::Still {
    // On the GPU a texture, in a window's memory a copy of its pixels.
    SDL_Texture* texture = nullptr;
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    // The commands it shows, of the list drawn last.
    std::size_t count = 0;
    DrawList last;

    ~Still() {
        if (texture)
            SDL_DestroyTexture(texture);
    }
};

Renderer::Renderer(SDL_Renderer* target) : Renderer(target, nullptr) {}

Renderer::Renderer(SDL_Renderer* target, std::unique_ptr<Offscreen> offscreen)
    : target_(target), offscreen_(std::move(offscreen)) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(target_, &info);
    // The software renderer samples without filtering, so bitmaps are resampled to the drawn size.
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Only the picture in memory is drawn without SDL, from the sprites' own pixels.
    const bool canvas = offscreen_ && software_;
    caches_ = std::make_unique<Caches>(target_, software_ ? BitmapSizing::Resample : BitmapSizing::Native,
                                       canvas ? SpritePixels::Kept : SpritePixels::Dropped);
    caches_->snapToPixels = software_;
    if (canvas)
        pixels_ = CanvasOf(offscreen_->surface);
    if (offscreen_ ? offscreen_->window != nullptr : SDL_RenderTargetSupported(target_) == SDL_TRUE)
        still_ = std::make_unique<Still>();
}

std::unique_ptr<PixelCanvas> Renderer::CanvasOf(SDL_Surface* surface) {
    return std::make_unique<PixelCanvas>(static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h,
                                         surface->pitch);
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
    if (!PixelsFitCanvas(surface)) {
        error = std::string("the window's pixels are ") + SDL_GetPixelFormatName(surface->format->format);
        return nullptr;
    }
    auto offscreen = std::make_unique<Offscreen>();
    offscreen->surface = surface;
    offscreen->renderer = target;
    offscreen->window = window;
    return std::unique_ptr<Renderer>(new Renderer(target, std::move(offscreen)));
}

bool Renderer::PixelsFitCanvas(const SDL_Surface* surface) {
    const Uint32 format = surface->format->format;
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(std::string& error, int width, int height) {
    auto offscreen = std::make_unique<Offscreen>();
    offscreen->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!offscreen->surface) {
        error = std::string("cannot make a picture to draw into: ") + SDL_GetError();
        return nullptr;
    }
    offscreen->renderer = SDL_CreateSoftwareRenderer(offscreen->surface);
    if (!offscreen->renderer) {
        error = std::string("cannot make a software renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* target = offscreen->renderer;
    return std::unique_ptr<Renderer>(new Renderer(target, std::move(offscreen)));
}

Renderer::~Renderer() = default;

void Renderer::SetResourceRoot(const std::string& folder) {
    SetFileResolver(ResourceFileFinder::Sprites(folder));
}

void Renderer::KeepFirstPicturesIn(const std::filesystem::path& folder) {
    caches_->sprites.KeepFirstPicturesIn(folder);
}

void Renderer::SetFileResolver(FileResolver resolver) {
    caches_->sprites.SetResolver(std::move(resolver));
}

void Renderer::Draw(const DrawList& list) {
    Caches& caches = *caches_;
    caches.placement = Placement{static_cast<float>(list.height)};
    if (offscreen_ && offscreen_->window)
        FollowWindowSurface();
    // A picture in memory, or a window's, is placed by the renderer itself: the canvas and SDL's
    // drawing beside it then both take the target's pixels.
    canvas_ = pixels_.get();
    if (canvas_) {
        caches.placement.fit =
            PicturePlacement::Fit(canvas_->Width(), canvas_->Height(), list.width, list.height);
        caches.outputScaleX = caches.outputScaleY = caches.placement.fit.scale;
    } else {
        if (caches.logicalWidth != list.width || caches.logicalHeight != list.height) {
            SDL_RenderSetLogicalSize(target_, list.width, list.height);
            caches.logicalWidth = list.width;
            caches.logicalHeight = list.height;
        }
        SDL_RenderGetScale(target_, &caches.outputScaleX, &caches.outputScaleY);
    }

    SDL_RenderSetClipRect(target_, nullptr);
    caches.listVertices.clear();
    caches.listVertices.reserve(list.vertices.size());
    for (const Vertex& vertex : list.vertices)
        caches.listVertices.push_back(caches.Convert(vertex));

    const std::size_t kept = KeepStill(list);
    if (canvas_) {
        // The still commands' pixels are in place already.
        if (kept > 0)
            DrawCommands(list, kept, list.commands.size(), false);
        else
            DrawCommands(list, 0, list.commands.size(), ClearPicture(list));
    } else if (FindShapeCover(list, kept)) {
        DrawUnderShape(list, kept);
    } else if (kept > 0) {
        SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
        SDL_RenderClear(target_);
        SDL_RenderCopy(target_, still_->texture, nullptr, nullptr);
        DrawCommands(list, kept, list.commands.size(), false);
    } else {
        DrawCommands(list, 0, list.commands.size(), ClearPicture(list));
    }
    SDL_RenderSetClipRect(target_, nullptr);
    FinishSdlDrawing();
    if (canvas_)
        canvas_->Finish();
    canvas_ = nullptr;
    caches.sprites.EndFrame();
}

void Renderer::FollowWindowSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(offscreen_->window);
    const bool same = surface && surface == offscreen_->surface && pixels_ &&
                      static_cast<const void*>(surface->pixels) == pixels_->Pixels() &&
                      surface->w == pixels_->Width() && surface->h == pixels_->Height();
    if (same)
        return;
    offscreen_->surface = surface;
    pixels_ = surface && PixelsFitCanvas(surface) ? CanvasOf(surface) : nullptr;
}

bool Renderer::FillsOutput(const DrawList& list) const {
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(target_, &outputWidth, &outputHeight);
    return std::abs(list.width * caches_->outputScaleX - outputWidth) < 1 &&
           std::abs(list.height * caches_->outputScaleY - outputHeight) < 1;
}

bool Renderer::FindShapeCover(const DrawList& list, std::size_t kept) {
    shapeCover_.reset();
    // The picture in memory draws each pixel once anyway; bars around the picture must stay black.
    if (canvas_ || !FillsOutput(list))
        return false;
    for (std::size_t i = list.commands.size(); i-- > kept;) {
        const Platform::DrawCommand& command = list.commands[i];
        const DrawEffect* effect = DrawEffect::Of(command.material.get());
        if (!effect || !effect->DrawsShape())
            continue;
        const ScreenRect picture{0, 0, static_cast<float>(list.width), static_cast<float>(list.height)};
        if (command.clipped || !RefersInside(list, command) || command.indexCount == 0 ||
            !(Overlap(command.rect, picture) == picture))
            return false;
        EffectShape& shape = caches_->coverShape;
        effect->Shape(*command.material, command.rect, list.vertices[list.indices[command.firstIndex]].color,
                      shape);
        if (ToSdl(shape.color).a != 255)
            return false;
        // A little more than the shape's opening, so that no pixel it leaves uncovered is cut off
        // by rounding.
        constexpr float margin = 4;
        const float bottom = shape.openBottom - margin;
        const float top = shape.openTop + margin;
        shapeCover_ = ShapeCover{i, Overlap({picture.x, bottom, picture.width, top - bottom}, picture)};
        return true;
    }
    return false;
}

void Renderer::DrawUnderShape(const DrawList& list, std::size_t kept) {
    const ShapeCover cover = *shapeCover_;
    // The clear draws the shape's solid parts outside the opening, far cheaper than filling them.
    const SDL_Color solid = ToSdl(caches_->coverShape.color);
    SDL_SetRenderDrawColor(target_, solid.r, solid.g, solid.b, 255);
    SDL_RenderClear(target_);
    const SDL_Rect opening = PixelRect(cover.opening, caches_->placement);
    SDL_RenderSetClipRect(target_, &opening);
    if (kept > 0) {
        SDL_RenderCopy(target_, still_->texture, nullptr, nullptr);
    } else {
        const SDL_Color clear = ToSdl(clearColor_);
        SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(target_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderFillRect(target_, nullptr);
    }
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    DrawCommands(list, kept, cover.command, false);
    shapeCover_.reset();
    SDL_RenderSetClipRect(target_, nullptr);
    DrawShape(caches_->coverShape, &cover.opening);
    DrawCommands(list, cover.command + 1, list.commands.size(), false);
}

bool Renderer::ClearPicture(const DrawList& list) {
    const SDL_Color clear = ToSdl(clearColor_);
    if (canvas_) {
        canvas_->SetClip(nullptr);
        const SDL_Rect picture = PixelRect(
            {0, 0, static_cast<float>(list.width), static_cast<float>(list.height)}, caches_->placement);
        const PixelBox box{picture.x, picture.y, picture.x + picture.w, picture.y + picture.h};
        if (box.left > 0 || box.top > 0 || box.right < canvas_->Width() || box.bottom < canvas_->Height())
            canvas_->Overwrite({0, 0, canvas_->Width(), canvas_->Height()}, Rgba8{0, 0, 0, 255});
        canvas_->Overwrite(box, ToRgba8(clear));
        return false;
    }
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
    // A list that starts with an opaque picture-sized rectangle hides the background anyway; when
    // the picture fills the output (no bars), clearing to the rectangle's colour draws it, far
    // cheaper than a rectangle on a software GPU.
    const bool backdrop = StartsOpaque(list);
    const bool clearsBackdrop = backdrop && FillsOutput(list);
    if (clearsBackdrop) {
        const SDL_Color color = ToSdl(list.vertices[list.indices[list.commands.front().firstIndex]].color);
        SDL_SetRenderDrawColor(target_, color.r, color.g, color.b, 255);
    }
    SDL_RenderClear(target_);
    if (!backdrop) {
        SDL_SetRenderDrawColor(target_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderFillRect(target_, nullptr);
    }
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    return clearsBackdrop;
}

void Renderer::DrawCommands(const DrawList& list, std::size_t first, std::size_t end, bool backdropCleared) {
    for (std::size_t i = first; i < end; ++i) {
        const Platform::DrawCommand& command = list.commands[i];
        if (!RefersInside(list, command)) {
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
            DrawCommand(list, rest);
            continue;
        }
        DrawCommand(list, command);
    }
}

std::size_t Renderer::KeepStill(const DrawList& list) {
    if (!still_)
        return 0;
    Still& still = *still_;
    Caches& caches = *caches_;
    const std::size_t same = list.SameLeadingCommands(still.last);
    still.last = list.Snapshot();
    const int width =
        canvas_ ? canvas_->Width() : static_cast<int>(std::lround(list.width * caches.outputScaleX));
    const int height =
        canvas_ ? canvas_->Height() : static_cast<int>(std::lround(list.height * caches.outputScaleY));
    const bool fits = (canvas_ ? !still.pixels.empty() : still.texture != nullptr) && still.width == width &&
                      still.height == height;
    if (fits && still.count > 0 && same >= still.count) {
        if (canvas_)
            canvas_->Restore(still.pixels);
        return still.count;
    }
    // Only commands that stayed the same since the last frame are worth keeping, and not all of
    // them: the last command is drawn on top anyway.
    still.count = 0;
    if (same == 0 || same >= list.commands.size() || width <= 0 || height <= 0)
        return 0;
    if (canvas_) {
        DrawCommands(list, 0, same, ClearPicture(list));
        FinishSdlDrawing();
        canvas_->Finish();
        canvas_->Save(still.pixels);
        still.width = width, still.height = height;
        still.count = same;
        return same;
    }
    if (!fits) {
        if (still.texture)
            SDL_DestroyTexture(still.texture);
        still.texture =
            SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        still.width = width, still.height = height;
        if (!still.texture)
            return 0;
        SDL_SetTextureBlendMode(still.texture, SDL_BLENDMODE_NONE);
        // Drawn pixel for pixel: filtering would only cost.
        SDL_SetTextureScaleMode(still.texture, SDL_ScaleModeNearest);
    }
    if (SDL_SetRenderTarget(target_, still.texture) != 0)
        return 0;
    // The target starts at scale 1; the list's units map to its pixels as to the picture's.
    SDL_RenderSetScale(target_, caches.outputScaleX, caches.outputScaleY);
    DrawCommands(list, 0, same, ClearPicture(list));
    SDL_RenderSetClipRect(target_, nullptr);
    FinishSdlDrawing();
    SDL_SetRenderTarget(target_, nullptr);
    still.count = same;
    return same;
}

void Renderer::FinishSdlDrawing() {
    if (sdlQueued_)
        SDL_RenderFlush(target_);
    sdlQueued_ = false;
}

void Renderer::DrawTriangles(const Sampled& sampled, const SDL_Vertex* vertices, int vertexCount,
                             const int* indices, int indexCount) {
    Caches& caches = *caches_;
    if (!indices) {
        caches.sequence.resize(static_cast<std::size_t>(vertexCount));
        std::iota(caches.sequence.begin(), caches.sequence.end(), 0);
        indices = caches.sequence.data();
        indexCount = vertexCount;
    }
    const auto sdlTexture = [&] {
        return sampled.glyphPage >= 0 ? GlyphTexture(sampled.glyphPage) : sampled.texture;
    };
    if (!canvas_) {
        caches.splitter.Draw(target_, sdlTexture(), vertices, vertexCount, indices, indexCount);
        return;
    }
    // SDL draws what the canvas cannot, in runs, so that the drawing order holds.
    std::vector<int>& forSdl = caches.sdlIndices;
    forSdl.clear();
    const auto sendToSdl = [&] {
        if (forSdl.empty())
            return;
        canvas_->Finish();
        caches.splitter.Draw(target_, sdlTexture(), vertices, vertexCount, forSdl.data(),
                             static_cast<int>(forSdl.size()));
        sdlQueued_ = true;
        forSdl.clear();
    };
    // Flat triangles in a row go to the canvas together, which fills them band by band.
    std::vector<CanvasPoint>& flatCorners = caches.flatCorners;
    flatCorners.clear();
    const auto fillFlat = [&] {
        if (!flatCorners.empty())
            canvas_->FillTriangles(flatCorners.data(), flatCorners.size() / 3);
        flatCorners.clear();
    };
    const auto forCanvas = [&] {
        sendToSdl();
        FinishSdlDrawing();
        fillFlat();
    };
    const bool flat = !sampled.texels.pixels;
    const auto triangle = [&](const int* corners) {
        if (flat) {
            sendToSdl();
            FinishSdlDrawing();
            for (int k = 0; k < 3; ++k)
                flatCorners.push_back(ToCanvas(vertices[corners[k]]));
        } else {
            fillFlat();
            forSdl.insert(forSdl.end(), corners, corners + 3);
        }
    };
    int i = 0;
    for (; i + 6 <= indexCount; i += 6) {
        UprightQuad quad;
        if (!UprightQuad::Of(vertices, indices + i, quad)) {
            triangle(indices + i);
            triangle(indices + i + 3);
            continue;
        }
        forCanvas();
        if (flat)
            canvas_->Fill(quad.box, ToRgba8(quad.color));
        // Scaled copies are SDL's, which samples in its own way.
        else if (!canvas_->Copy(sampled.texels, quad.box, quad.uLeft, quad.vTop, quad.uRight, quad.vBottom,
                                ToRgba8(quad.color), sampled.scaling))
            forSdl.insert(forSdl.end(), indices + i, indices + i + 6);
    }
    for (; i + 3 <= indexCount; i += 3)
        triangle(indices + i);
    fillFlat();
    sendToSdl();
}

void Renderer::DrawCommand(const DrawList& list, const Platform::DrawCommand& command) {
    Caches& caches = *caches_;
    // Graphics may reach past the picture (backdrops made for wider screens); the bars beside it
    // stay black.
    ScreenRect area{0, 0, static_cast<float>(list.width), static_cast<float>(list.height)};
    if (command.clipped)
        area = Overlap(area, command.clip);
    if (shapeCover_)
        area = Overlap(area, shapeCover_->opening);
    const SDL_Rect clip = PixelRect(area, caches.placement);
    if (clip.w <= 0 || clip.h <= 0)
        return;
    SDL_RenderSetClipRect(target_, &clip);
    if (canvas_) {
        const PixelBox box{clip.x, clip.y, clip.x + clip.w, clip.y + clip.h};
        canvas_->SetClip(&box);
    }

    const std::uint32_t* indices = list.indices.data() + command.firstIndex;
    const Color tint = command.indexCount > 0 ? list.vertices[indices[0]].color : Color::White();
    const DrawEffect* effect = DrawEffect::Of(command.material.get());
    if (effect && effect->DrawsShape()) {
        effect->Shape(*command.material, command.rect, tint, caches.shape);
        DrawShape(caches.shape, nullptr);
        return;
    }
    if (command.indexCount < 3)
        return;

    if (software_ && !canvas_ && command.texture.kind == TextureKind::None && !effect &&
        FillOpaqueQuad(list, command))
        return;

    const TextureFrame frame =
        TextureFrame::Of(list.vertices[indices[0]], list.vertices[indices[1]], list.vertices[indices[2]]);
    Sampled sampled;
    SpriteTexture sprite;
    int drawnWidth = 0, drawnHeight = 0;
    if (command.texture.kind == TextureKind::Glyphs) {
        const GlyphAtlas& atlas = GlyphAtlas::Shared();
        const int page = command.texture.glyphPage;
        if (page < 0 || page >= atlas.PageCount())
            return;
        sampled.glyphPage = page;
        sampled.texels = Texels{atlas.PagePixels(page), GlyphAtlas::pageSize, GlyphAtlas::pageSize,
                                GlyphAtlas::pageSize, true};
        // Glyphs are laid out in the list's units: in a picture of another scale the canvas
        // filters them.
        sampled.scaling = canvas_ && caches.placement.fit.scale != 1;
    } else if (command.texture.kind == TextureKind::Sprite) {
        const float width = frame.valid ? frame.Width() : command.rect.width;
        const float height = frame.valid ? frame.Height() : command.rect.height;
        drawnWidth = static_cast<int>(std::lround(width * caches.outputScaleX));
        drawnHeight = static_cast<int>(std::lround(height * caches.outputScaleY));
        sprite = caches.sprites.Picture(command.texture.spritePath, drawnWidth, drawnHeight);
        if (!sprite.texture)
            return;
        sampled.texture = sprite.texture;
        sampled.texels = TexelsOf(sprite.surface);
        sampled.scaling = true;
    }

    const SpriteDecoration decoration =
        effect && sprite.texture && frame.valid ? effect->Decoration(*command.material) : SpriteDecoration{};
    if (decoration.outline) {
        // The outline is the sprite's shape grown by the width, drawn behind the sprite.
        const float pixelsPerUnit = static_cast<float>(sprite.width) / std::max(frame.Width(), 1e-3f);
        const float radius = decoration.outlineWidth * pixelsPerUnit;
        const SpriteTexture outline =
            caches.sprites.Outline(command.texture.spritePath, drawnWidth, drawnHeight, radius);
        if (outline.texture) {
            float uMin = 1e9f, uMax = -1e9f, vMin = 1e9f, vMax = -1e9f;
            for (std::uint32_t i = 0; i < command.indexCount; ++i) {
                const Vertex& vertex = list.vertices[indices[i]];
                uMin = std::min(uMin, vertex.u), uMax = std::max(uMax, vertex.u);
                vMin = std::min(vMin, vertex.v), vMax = std::max(vMax, vertex.v);
            }
            const float padU = static_cast<float>(outline.padding) / sprite.width;
            const float padV = static_cast<float>(outline.padding) / sprite.height;
            const Color base = decoration.outlineColor;
            const SDL_Color color = ToSdl(base.WithAlpha(base.a * tint.a));
            caches.scratch.clear();
            for (const auto& [u, v] :
                 {std::pair{uMin - padU, vMin - padV}, std::pair{uMax + padU, vMin - padV},
                  std::pair{uMax + padU, vMax + padV}, std::pair{uMin - padU, vMax + padV}}) {
                Vertex corner;
                frame.At(u, v, corner.x, corner.y);
                SDL_Vertex converted = caches.Convert(corner);
                converted.color = color;
                converted.tex_coord = {(u * sprite.width + outline.padding) / outline.width,
                                       (v * sprite.height + outline.padding) / outline.height};
                caches.scratch.push_back(converted);
            }
            const int quad[] = {0, 1, 2, 0, 2, 3};
            // SDL's scaled drawing of textured triangles loses parts of this one at outputs smaller
            // than the picture; its scaled copy does not.
            if (canvas_ || !CopyUpright(target_, outline, caches.scratch.data()))
                DrawTriangles(Sampled{outline.texture, -1, TexelsOf(outline.surface)}, caches.scratch.data(),
                              4, quad, 6);
        }
    }

    // Opaque flat colour overwrites: on a GPU (or Mesa's software one) blending costs a read per pixel.
    const bool overwrite = !canvas_ && command.texture.kind == TextureKind::None && !command.material &&
                           std::all_of(indices, indices + command.indexCount, [&](std::uint32_t i) {
                               return caches.listVertices[i].color.a == 255;
                           });
    if (overwrite)
        SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    DrawTriangles(sampled, caches.listVertices.data(), static_cast<int>(caches.listVertices.size()),
                  reinterpret_cast<const int*>(indices), static_cast<int>(command.indexCount));
    if (overwrite)
        SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);

    if (decoration.glow) {
        // Brightening: the sprite's silhouette in white laid over it at the highlight amount.
        const SpriteTexture silhouette =
            caches.sprites.Silhouette(command.texture.spritePath, drawnWidth, drawnHeight);
        if (silhouette.texture) {
            const float amount = decoration.glowAmount;
            caches.scratch.clear();
            for (std::uint32_t i = 0; i < command.indexCount; ++i) {
                SDL_Vertex vertex = caches.listVertices[indices[i]];
                vertex.color = SDL_Color{255, 255, 255, ToByte(amount * list.vertices[indices[i]].color.a)};
                caches.scratch.push_back(vertex);
            }
            DrawTriangles(Sampled{silhouette.texture, -1, TexelsOf(silhouette.surface)},
                          caches.scratch.data(), static_cast<int>(caches.scratch.size()), nullptr, 0);
        }
    }
}

SDL_Texture* Renderer::GlyphTexture(int page) {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    if (page < 0 || page >= atlas.PageCount())
        return nullptr;
    std::vector<GlyphPageTexture>& pages = caches_->glyphPages;
    if (static_cast<int>(pages.size()) <= page)
        pages.resize(page + 1);
    GlyphPageTexture& uploaded = pages[page];
    if (!uploaded.texture) {
        uploaded.texture = SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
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
        const std::uint8_t* coverage = atlas.PagePixels(page) + static_cast<std::size_t>(area.y) * area.w;
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = (static_cast<std::uint32_t>(coverage[i]) << 24) | 0xFFFFFFu;
        if (area.h > 0)
            SDL_UpdateTexture(uploaded.texture, &area, pixels.data(), area.w * 4);
        uploaded.version = atlas.PageVersion(page);
    }
    return uploaded.texture;
}

void Renderer::FillRect(const ScreenRect& rect, const Color& color) {
    const SDL_Color fill = ToSdl(color);
    if (fill.a == 0 || rect.width <= 0 || rect.height <= 0)
        return;
    if (canvas_) {
        const SDL_Rect pixels = PixelRect(rect, caches_->placement);
        FinishSdlDrawing();
        canvas_->Fill({pixels.x, pixels.y, pixels.x + pixels.w, pixels.y + pixels.h}, ToRgba8(fill));
        return;
    }
    if (!software_) {
        const Placement& placement = caches_->placement;
        const float left = placement.X(rect.x), right = placement.X(rect.x + rect.width);
        const float top = placement.Y(rect.y + rect.height), bottom = placement.Y(rect.y);
        const SDL_Vertex corners[] = {{{left, top}, fill, {0, 0}},
                                      {{right, top}, fill, {0, 0}},
                                      {{right, bottom}, fill, {0, 0}},
                                      {{left, bottom}, fill, {0, 0}}};
        const int quad[] = {0, 1, 2, 0, 2, 3};
        caches_->splitter.Draw(target_, nullptr, corners, 4, quad, 6);
        return;
    }
    // The software renderer blends every pixel of a fill unless told to overwrite, far slower,
    // and truncates fractional rectangles: fill whole pixels by their centres, as triangles do.
    const SDL_Rect pixels = PixelRect(rect, caches_->placement);
    SDL_SetRenderDrawBlendMode(target_, fill.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(target_, fill.r, fill.g, fill.b, fill.a);
    SDL_RenderFillRect(target_, &pixels);
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
}

bool Renderer::FillOpaqueQuad(const DrawList& list, const Platform::DrawCommand& command) {
    if (command.indexCount != 6)
        return false;
    const std::uint32_t* indices = list.indices.data() + command.firstIndex;
    const Vertex& first = list.vertices[indices[0]];
    if (ToSdl(first.color).a != 255)
        return false;
    float left = first.x, right = first.x, bottom = first.y, top = first.y;
    for (int i = 1; i < 6; ++i) {
        const Vertex& vertex = list.vertices[indices[i]];
        if (!(vertex.color == first.color))
            return false;
        left = std::min(left, vertex.x), right = std::max(right, vertex.x);
        bottom = std::min(bottom, vertex.y), top = std::max(top, vertex.y);
    }
    // An upright rectangle: every corner on its bounds, and the two triangles tile it.
    float area = 0;
    for (int t = 0; t < 6; t += 3) {
        const Vertex& a = list.vertices[indices[t]];
        const Vertex& b = list.vertices[indices[t + 1]];
        const Vertex& c = list.vertices[indices[t + 2]];
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        for (const Vertex* v : {&a, &b, &c})
            if ((v->x != left && v->x != right) || (v->y != bottom && v->y != top))
                return false;
    }
    const float width = right - left, height = top - bottom;
    if (std::abs(area - width * height) > 1e-3f * std::max(1.f, width * height))
        return false;
    FillRect({left, bottom, width, height}, first.color);
    return true;
}

void Renderer::DrawShape(const EffectShape& shape, const ScreenRect* cleared) {
    Caches& caches = *caches_;
    if (!shape.Visible())
        return;
    // Outside `cleared` the picture is the shape's colour already.
    for (const ScreenRect& solid : shape.solids)
        FillRect(cleared ? Overlap(solid, *cleared) : solid, shape.color);
    caches.scratch.clear();
    for (const Vertex& vertex : shape.vertices)
        caches.scratch.push_back(caches.Convert(vertex));
    caches.scratchIndices.assign(shape.indices.begin(), shape.indices.end());
    DrawTriangles(Sampled{}, caches.scratch.data(), static_cast<int>(caches.scratch.size()),
                  caches.scratchIndices.data(), static_cast<int>(caches.scratchIndices.size()));
}

RgbaImage Renderer::ReadPixels() const {
    int width = 0, height = 0;
    if (offscreen_ && offscreen_->surface) {
        width = offscreen_->surface->w;
        height = offscreen_->surface->h;
    } else {
        SDL_GetRendererOutputSize(target_, &width, &height);
    }
    RgbaImage image(width, height);
    if (offscreen_ && offscreen_->surface) {
        SDL_ConvertPixels(width, height, offscreen_->surface->format->format, offscreen_->surface->pixels,
                          offscreen_->surface->pitch, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), width * 4);
    } else {
        // Without the logical size the viewport is the whole output, bars included.
        SDL_RenderSetLogicalSize(target_, 0, 0);
        SDL_RenderReadPixels(target_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), width * 4);
        SDL_RenderSetLogicalSize(target_, caches_->logicalWidth, caches_->logicalHeight);
    }
    return image;
}

bool Renderer::SavePng(const std::string& file, std::string& error) const {
    return ReadPixels().SavePng(file, error);
}

} // namespace Platform
