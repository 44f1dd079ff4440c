/*
 * Draws frames through an SDL renderer while avoiding needless fills. BeginFrame must run first,
 * as it sets the logical size and reads the scale the other steps use. DrawFrame then draws within
 * the opening of an opaque shape, on top of a kept still picture, or from a clear, calling `draw`
 * for the ranges of commands left over. Blending is the resting state between these steps: code
 * that turns it off turns it on again.
 */
#include "platform/render/SdlDrawTarget.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

using Drawing::Overlap;
using Drawing::PixelRect;
using Drawing::ToSdl;

// Draws four corners in quad order that make an upright rectangle, with their texture coordinates
// along its edges and one colour, as one copy of the texture; false when they do not.
bool CopyUpright(SDL_Renderer* target, const SpriteTexture& texture, const SDL_Vertex* corners) {
    // The corners may start anywhere and run either way round. Each search steps only to a corner
    // at least as far out in both x and y.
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
    // With a texture 100 wide, u from 0.25 to 0.75 gives source x 25 and width 50; u from 0.75
    // down to 0.25 gives the same source and a horizontal flip.
    const SDL_Rect source{static_cast<int>(std::lround(std::min(uLeft, uRight) * texture.width)),
                          static_cast<int>(std::lround(std::min(vTop, vBottom) * texture.height)),
                          static_cast<int>(std::lround(std::abs(uRight - uLeft) * texture.width)),
                          static_cast<int>(std::lround(std::abs(vBottom - vTop) * texture.height))};
    const SDL_FRect where{topLeft->position.x, topLeft->position.y,
                          bottomRight->position.x - topLeft->position.x,
                          bottomRight->position.y - topLeft->position.y};
    // Nothing has been drawn yet, so a rectangle whose source rounds to nothing can still go out
    // as triangles.
    if (source.w <= 0 || source.h <= 0 || where.w <= 0 || where.h <= 0)
        return false;
    const int flip = (uLeft > uRight ? SDL_FLIP_HORIZONTAL : 0) | (vTop > vBottom ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture.texture, first.color.r, first.color.g, first.color.b);
    SDL_SetTextureAlphaMod(texture.texture, first.color.a);
    SDL_RenderCopyExF(target, texture.texture, &source, &where, 0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    // The modulation stays with the texture and would tint a later copy that sets none.
    SDL_SetTextureColorMod(texture.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture.texture, 255);
    return true;
}

} // namespace

SdlDrawTarget::SdlDrawTarget(RenderContext& context, bool software, bool keepsStill)
    : DrawTarget(context), software_(software) {
    if (keepsStill)
        still_ = Still{};
}

// SDL frees a renderer's textures along with it, so this target has to go first.
SdlDrawTarget::~SdlDrawTarget() {
    if (still_ && still_->texture)
        SDL_DestroyTexture(still_->texture);
}

void SdlDrawTarget::BeginFrame(const DrawList& list) {
    // The scale is read even when the logical size stays, since the window may have been resized.
    // A 1280 × 720 list in a 1920 × 1080 output gives 1.5.
    if (logicalWidth_ != list.width || logicalHeight_ != list.height) {
        SDL_RenderSetLogicalSize(context_.sdl, list.width, list.height);
        logicalWidth_ = list.width;
        logicalHeight_ = list.height;
    }
    SDL_RenderGetScale(context_.sdl, &context_.outputScaleX, &context_.outputScaleY);
}

void SdlDrawTarget::DrawFrame(const DrawList& list, const DrawRange& draw) {
    // KeepStill comes first: its count tells the shape search where to stop, and either way of
    // drawing can start from its texture.
    const std::size_t kept = KeepStill(list, draw);
    if (const std::optional<ShapeCover> cover = FindShapeCover(list, kept)) {
        DrawUnderShape(list, kept, *cover, draw);
    } else if (kept > 0) {
        SDL_SetRenderDrawColor(context_.sdl, 0, 0, 0, 255);
        SDL_RenderClear(context_.sdl);
        SDL_RenderCopy(context_.sdl, still_->texture, nullptr, nullptr);
        draw(kept, list.commands.size(), false, nullptr);
    } else {
        // ClearPicture runs before `draw`, as its argument, and tells it whether the first
        // rectangle is already drawn.
        draw(0, list.commands.size(), ClearPicture(list), nullptr);
    }
}

void SdlDrawTarget::SetClip(const SDL_Rect& clip) {
    SDL_RenderSetClipRect(context_.sdl, &clip);
}

// Allows less than a pixel for rounding. At scale 1.5 a 1280 × 720 list fills 1920 × 1080 but
// leaves 120 rows in 1920 × 1200. While a texture is the render target SDL reports that texture's
// size, so bars in the window do not count for the still picture.
bool SdlDrawTarget::FillsOutput(const DrawList& list) const {
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(context_.sdl, &outputWidth, &outputHeight);
    return std::abs(list.width * context_.outputScaleX - outputWidth) < 1 &&
           std::abs(list.height * context_.outputScaleY - outputHeight) < 1;
}

bool SdlDrawTarget::ClearPicture(const DrawList& list) {
    SDL_Renderer* sdl = context_.sdl;
    const SDL_Color clear = ToSdl(context_.clearColor);
    // Without blending the clear colour replaces the black whatever its alpha.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    // A list that starts with an opaque picture-sized rectangle hides the background anyway; when
    // the picture fills the output (no bars), clearing to the rectangle's colour draws it, far
    // cheaper than a rectangle on a software GPU.
    const bool backdrop = Drawing::StartsOpaque(list);
    // With bars the clear has to stay black, and an opaque first rectangle is left to its own
    // command.
    const bool clearsBackdrop = backdrop && FillsOutput(list);
    if (clearsBackdrop) {
        const SDL_Color color = ToSdl(list.vertices[list.indices[list.commands.front().firstIndex]].color);
        SDL_SetRenderDrawColor(sdl, color.r, color.g, color.b, 255);
    }
    SDL_RenderClear(sdl);
    if (!backdrop) {
        // A null rectangle is the viewport, which the logical size limits to the picture, so the
        // bars stay black.
        SDL_SetRenderDrawColor(sdl, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderFillRect(sdl, nullptr);
    }
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    return clearsBackdrop;
}

// After a return of 0 DrawFrame starts at the first command, so a still picture that cannot be
// made costs only speed.
std::size_t SdlDrawTarget::KeepStill(const DrawList& list, const DrawRange& draw) {
    if (!still_)
        return 0;
    Still& still = *still_;
    SDL_Renderer* sdl = context_.sdl;
    // In output pixels, so that the copy needs no scaling: 1280 × 720 at 1.5 makes 1920 × 1080.
    const int width = static_cast<int>(std::lround(list.width * context_.outputScaleX));
    const int height = static_cast<int>(std::lround(list.height * context_.outputScaleY));
    const bool fits = still.texture && still.commands.width == width && still.commands.height == height;
    std::size_t same = 0;
    if (const std::size_t shown = still.commands.Shown(list, width, height, still.texture != nullptr, same))
        return shown;
    if (!StillCommands::WorthKeeping(list, same, width, height))
        return 0;
    // A failed creation leaves `texture` null, so `fits` is false next time and creation is tried
    // again.
    if (!fits) {
        if (still.texture)
            SDL_DestroyTexture(still.texture);
        still.texture =
            SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        still.commands.width = width, still.commands.height = height;
        if (!still.texture)
            return 0;
        SDL_SetTextureBlendMode(still.texture, SDL_BLENDMODE_NONE);
        // Drawn pixel for pixel: filtering would only cost.
        SDL_SetTextureScaleMode(still.texture, SDL_ScaleModeNearest);
    }
    if (SDL_SetRenderTarget(sdl, still.texture) != 0)
        return 0;
    // The target starts at scale 1; the list's units map to its pixels as to the picture's.
    SDL_RenderSetScale(sdl, context_.outputScaleX, context_.outputScaleY);
    draw(0, same, ClearPicture(list), nullptr);
    // The commands may have left a clip. Setting the target back to null restores the window's
    // scale and logical size, which SDL keeps.
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderTarget(sdl, nullptr);
    still.commands.count = same;
    return same;
}

std::optional<SdlDrawTarget::ShapeCover> SdlDrawTarget::FindShapeCover(const DrawList& list,
                                                                       std::size_t kept) {
    // Bars around the picture must stay black.
    if (!FillsOutput(list))
        return std::nullopt;
    // Goes from the last command down to `kept`. The first shape found decides: an unsuitable one
    // ends the search, even if another lies further down.
    for (std::size_t i = list.commands.size(); i-- > kept;) {
        const DrawCommand& command = list.commands[i];
        const DrawEffect* effect = DrawEffect::Of(command.material.get());
        if (!effect || !effect->DrawsShape())
            continue;
        const ScreenRect picture{0, 0, static_cast<float>(list.width), static_cast<float>(list.height)};
        // DrawUnderShape leaves out what lies beyond the opening, so the shape must really cover
        // it all. The index check also guards the vertex lookup below.
        if (command.clipped || !Drawing::RefersInside(list, command) || command.indexCount == 0 ||
            !(Overlap(command.rect, picture) == picture))
            return std::nullopt;
        // The result stays in `coverShape_` for DrawUnderShape. Any alpha under 255 would let the
        // commands beneath show through, which rules the shape out.
        effect->Shape(*command.material, command.rect, list.vertices[list.indices[command.firstIndex]].color,
                      coverShape_);
        if (ToSdl(coverShape_.color).a != 255)
            return std::nullopt;
        // A little more than the shape's opening, so that no pixel it leaves uncovered is cut off
        // by rounding.
        constexpr float margin = 4;
        // UI y grows upwards: an opening from 200 to 500 gives a band from 196 to 504, cut to the
        // picture.
        const float bottom = coverShape_.openBottom - margin;
        const float top = coverShape_.openTop + margin;
        return ShapeCover{i, Overlap({picture.x, bottom, picture.width, top - bottom}, picture)};
    }
    return std::nullopt;
}

// With 10 commands kept, the shape at 14 and 20 in all, commands 10 to 13 are drawn inside the
// opening, then the shape, then 15 to 19. There must be no bars, as the clear colours the entire
// output.
void SdlDrawTarget::DrawUnderShape(const DrawList& list, std::size_t kept, const ShapeCover& cover,
                                   const DrawRange& draw) {
    SDL_Renderer* sdl = context_.sdl;
    // The clear draws the shape's solid parts outside the opening, far cheaper than filling them.
    const SDL_Color solid = ToSdl(coverShape_.color);
    SDL_SetRenderDrawColor(sdl, solid.r, solid.g, solid.b, 255);
    SDL_RenderClear(sdl);
    const SDL_Rect opening = PixelRect(cover.opening, context_.placement);
    SDL_RenderSetClipRect(sdl, &opening);
    if (kept > 0) {
        SDL_RenderCopy(sdl, still_->texture, nullptr, nullptr);
    } else {
        const SDL_Color clear = ToSdl(context_.clearColor);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderFillRect(sdl, nullptr);
    }
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    // The opening goes along because a command's own clip replaces this one in SetClip.
    draw(kept, cover.command, false, &cover.opening);
    SDL_RenderSetClipRect(sdl, nullptr);
    DrawShape(coverShape_, &cover.opening);
    draw(cover.command + 1, list.commands.size(), false, nullptr);
}

void SdlDrawTarget::FillRect(const ScreenRect& rect, const Color& color) {
    SDL_Renderer* sdl = context_.sdl;
    const SDL_Color fill = ToSdl(color);
    if (fill.a == 0 || rect.width <= 0 || rect.height <= 0)
        return;
    const Placement& placement = context_.placement;
    if (!software_) {
        const float left = placement.X(rect.x), right = placement.X(rect.x + rect.width);
        const float top = placement.Y(rect.y + rect.height), bottom = placement.Y(rect.y);
        const SDL_Vertex corners[] = {{{left, top}, fill, {0, 0}},
                                      {{right, top}, fill, {0, 0}},
                                      {{right, bottom}, fill, {0, 0}},
                                      {{left, bottom}, fill, {0, 0}}};
        const int quad[] = {0, 1, 2, 0, 2, 3};
        context_.splitter.Draw(sdl, nullptr, corners, 4, quad, 6);
        return;
    }
    // The software renderer blends every pixel of a fill unless told to overwrite, far slower,
    // and truncates fractional rectangles: fill whole pixels by their centres, as triangles do.
    const SDL_Rect pixels = PixelRect(rect, placement);
    SDL_SetRenderDrawBlendMode(sdl, fill.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, fill.r, fill.g, fill.b, fill.a);
    SDL_RenderFillRect(sdl, &pixels);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
}

void SdlDrawTarget::DrawTriangles(const Sampled& sampled, const SDL_Vertex* vertices, int vertexCount,
                                  const int* indices, int indexCount) {
    // Without indices the vertices are taken in order and the `indexCount` passed in is ignored.
    if (!indices) {
        indices = context_.Sequence(vertexCount);
        indexCount = vertexCount;
    }
    context_.splitter.Draw(context_.sdl, context_.TextureOf(sampled), vertices, vertexCount, indices,
                           indexCount);
}

void SdlDrawTarget::DrawCommandTriangles(const Sampled& sampled, const DrawList& list,
                                         const DrawCommand& command) {
    const std::uint32_t* indices = list.indices.data() + command.firstIndex;
    // Overwriting is right only where blending would give the same: one vertex with alpha 254
    // keeps blending on for the whole command.
    const bool overwrite = command.texture.kind == TextureKind::None && !command.material &&
                           std::all_of(indices, indices + command.indexCount, [&](std::uint32_t i) {
                               return context_.listVertices[i].color.a == 255;
                           });
    if (overwrite)
        SDL_SetRenderDrawBlendMode(context_.sdl, SDL_BLENDMODE_NONE);
    DrawTarget::DrawCommandTriangles(sampled, list, command);
    if (overwrite)
        SDL_SetRenderDrawBlendMode(context_.sdl, SDL_BLENDMODE_BLEND);
}

void SdlDrawTarget::DrawUprightQuad(const SpriteTexture& texture, const SDL_Vertex* corners) {
    // CopyUpright returns false before drawing anything, so the quad is not drawn twice.
    if (!CopyUpright(context_.sdl, texture, corners))
        DrawTarget::DrawUprightQuad(texture, corners);
}

// False leaves the command to be drawn as triangles. A rectangle without width or height gives
// true, as FillRect has nothing to draw.
bool SdlDrawTarget::FillFlatRectangle(const DrawList& list, const DrawCommand& command) {
    if (!software_ || command.indexCount != 6)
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
        // The bounds are copies of vertex coordinates, so exact comparison of floats works.
        for (const Vertex* v : {&a, &b, &c})
            if ((v->x != left && v->x != right) || (v->y != bottom && v->y != top))
                return false;
    }
    const float width = right - left, height = top - bottom;
    // The allowance grows with the area: 5 for 100 × 50, and at least 0.001.
    if (std::abs(area - width * height) > 1e-3f * std::max(1.f, width * height))
        return false;
    FillRect({left, bottom, width, height}, first.color);
    return true;
}

RgbaImage SdlDrawTarget::ReadPixels() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(context_.sdl, &width, &height);
    RgbaImage image(width, height);
    // Without the logical size the viewport is the whole output, bars included.
    SDL_RenderSetLogicalSize(context_.sdl, 0, 0);
    SDL_RenderReadPixels(context_.sdl, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), width * 4);
    // BeginFrame compares against these members, so the renderer has to match them again. Before
    // the first frame both are 0, which keeps the logical size off.
    SDL_RenderSetLogicalSize(context_.sdl, logicalWidth_, logicalHeight_);
    return image;
}

} // namespace Platform
