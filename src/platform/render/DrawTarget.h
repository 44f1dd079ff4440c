#pragma once

#include "platform/render/RenderContext.h"

#include <cstddef>
#include <functional>

namespace Platform {

// Where the renderer's drawing lands, and how: through SDL's renderer of a window (SdlDrawTarget)
// or into a picture in memory (CanvasDrawTarget). The renderer turns each command into the
// primitives below; a target lays out the frame around them (the clear, what stays still from
// frame to frame) and draws each its own way. Coordinates are the target's (converted vertices,
// pixel rectangles) unless a rectangle is a ScreenRect (UI space).
class DrawTarget {
public:
    // Draws the commands [first, end) of the frame's list, clipped to `within` (UI space) when not
    // nullptr; the first command skips its first rectangle when `backdropCleared`.
    using DrawRange = std::function<void(std::size_t first, std::size_t end, bool backdropCleared,
                                         const ScreenRect* within)>;

    explicit DrawTarget(RenderContext& context) : context_(context) {}
    virtual ~DrawTarget() = default;
    DrawTarget(const DrawTarget&) = delete;
    DrawTarget& operator=(const DrawTarget&) = delete;

    // Sets the context's placement and output scale for a frame of the list.
    virtual void BeginFrame(const DrawList& list) = 0;
    // Clears the picture, or puts back what stayed the same since the last frame, and has `draw`
    // draw the rest of the list's commands.
    virtual void DrawFrame(const DrawList& list, const DrawRange& draw) = 0;
    // Carries out what is still queued.
    virtual void EndFrame() = 0;

    // Limits the drawing to the pixels of `clip`.
    virtual void SetClip(const SDL_Rect& clip) = 0;
    virtual void FillRect(const ScreenRect& rect, const Color& color) = 0;
    // Triangles of converted vertices (indices nullptr: in order), in order.
    virtual void DrawTriangles(const Sampled& sampled, const SDL_Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount) = 0;
    // A command's own triangles, whose converted vertices are the context's `listVertices`.
    virtual void DrawCommandTriangles(const Sampled& sampled, const DrawList& list,
                                      const DrawCommand& command);
    // Four converted corners in quad order that make an upright rectangle, with texture
    // coordinates along its edges and one colour.
    virtual void DrawUprightQuad(const SpriteTexture& texture, const SDL_Vertex* corners);
    // Draws a flat command that is one opaque upright rectangle as a rectangle fill; false when
    // it is not one, or the target draws its triangles as well.
    virtual bool FillFlatRectangle(const DrawList& list, const DrawCommand& command);

    // The shape's solid parts, only within `cleared` when not nullptr (outside it the picture is
    // the shape's colour already), then its triangles.
    void DrawShape(const EffectShape& shape, const ScreenRect* cleared);

protected:
    RenderContext& context_;
};

} // namespace Platform
