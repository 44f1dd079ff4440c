#pragma once

#include "platform/render/DrawTarget.h"
#include "platform/render/RgbaImage.h"

#include <optional>

namespace Platform {

// Drawing through SDL's renderer of a window: a GPU's, or SDL's software renderer when the
// window's memory does not suit a canvas. SDL's logical size places the picture. A frame whose
// first commands stayed the same draws a copy of them from a texture; opaque effect shapes over
// the whole picture (eye lids) let it draw what lies under them only within their opening.
class SdlDrawTarget final : public DrawTarget {
public:
    // `software` for SDL's software renderer; `keepsStill` when the renderer can draw into
    // textures for the still picture.
    SdlDrawTarget(RenderContext& context, bool software, bool keepsStill);
    ~SdlDrawTarget() override;

    void BeginFrame(const DrawList& list) override;
    void DrawFrame(const DrawList& list, const DrawRange& draw) override;
    void EndFrame() override {}
    void SetClip(const SDL_Rect& clip) override;
    void FillRect(const ScreenRect& rect, const Color& color) override;
    void DrawTriangles(const Sampled& sampled, const SDL_Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    // Opaque flat colour overwrites: on a GPU (or Mesa's software one) blending costs a read per pixel.
    void DrawCommandTriangles(const Sampled& sampled, const DrawList& list,
                              const DrawCommand& command) override;
    // As one copy of the texture: SDL's scaled drawing of textured triangles loses parts of one at
    // outputs smaller than the picture; its scaled copy does not.
    void DrawUprightQuad(const SpriteTexture& texture, const SDL_Vertex* corners) override;
    // SDL's software renderer only, where a fill is far cheaper than two triangles.
    bool FillFlatRectangle(const DrawList& list, const DrawCommand& command) override;

    // The renderer's output as it is now, bars included.
    RgbaImage ReadPixels() const;

private:
    // An opaque effect shape over the whole picture, the command that draws it, and the band
    // around its opening (UI space) outside which nothing under it needs drawing.
    struct ShapeCover {
        std::size_t command = 0;
        ScreenRect opening;
    };
    struct Still {
        SDL_Texture* texture = nullptr;
        StillCommands commands;
    };

    // Whether the list's picture fills the output, with no bars around it.
    bool FillsOutput(const DrawList& list) const;
    // Clears the output to black and the picture area to the clear colour (or the list's opaque
    // first rectangle); true when that rectangle is drawn so.
    bool ClearPicture(const DrawList& list);
    // How many of the list's first commands the still texture shows, drawing it anew when the
    // list starts differently from the last one; 0 without one.
    std::size_t KeepStill(const DrawList& list, const DrawRange& draw);
    // Whether an opaque effect shape over the whole picture comes after the first `kept` commands.
    std::optional<ShapeCover> FindShapeCover(const DrawList& list, std::size_t kept);
    // Draws what lies under the shape only within its opening, then the shape and the rest.
    void DrawUnderShape(const DrawList& list, std::size_t kept, const ShapeCover& cover,
                        const DrawRange& draw);

    bool software_;
    std::optional<Still> still_;
    EffectShape coverShape_;
    int logicalWidth_ = 0, logicalHeight_ = 0;
};

} // namespace Platform
