#pragma once

#include "platform/render/DrawTarget.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Platform {

// Drawing into a picture in memory (a picture of its own, or a window's memory): the renderer's
// own pixel routines wherever they apply (upright rectangles, flat triangles), SDL's software
// renderer of the same pixels elsewhere, in order. The picture is scaled and letterboxed as
// PicturePlacement::Fit says. A window's memory keeps a copy of the pixels of the first commands
// that stay the same from frame to frame and puts it back for a frame that starts with them.
class CanvasDrawTarget final : public DrawTarget {
public:
    // Draws into `surface`, whose pixels must suit (PixelsFit); `keepsStill` for a window's memory.
    CanvasDrawTarget(RenderContext& context, SDL_Surface* surface, bool keepsStill);
    ~CanvasDrawTarget() override;

    // Whether the canvas can draw into the surface's pixels: 32-bit with alpha on top.
    static bool PixelsFit(const SDL_Surface* surface);
    // Takes the surface of this frame (a window's: a new one after a resize); false when its
    // pixels do not suit, and nothing is drawn here until a surface that suits.
    bool Follow(SDL_Surface* surface);

    void BeginFrame(const DrawList& list) override;
    void DrawFrame(const DrawList& list, const DrawRange& draw) override;
    void EndFrame() override;
    void SetClip(const SDL_Rect& clip) override;
    void FillRect(const ScreenRect& rect, const Color& color) override;
    // Each upright rectangle and flat triangle into the canvas, the rest through SDL, in order.
    void DrawTriangles(const Sampled& sampled, const SDL_Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;

private:
    struct Still {
        std::vector<std::uint32_t> pixels;
        StillCommands commands;
    };

    // Carries out SDL's queued drawing before the canvas draws over it.
    void FinishSdlDrawing();
    // Black outside the picture, the clear colour inside.
    void ClearPicture(const DrawList& list);
    // How many of the list's first commands the canvas shows already, put back from the copy or
    // drawn and copied anew when the list starts differently from the last one; 0 without one.
    std::size_t KeepStill(const DrawList& list, const DrawRange& draw);

    SDL_Surface* surface_;
    std::unique_ptr<PixelCanvas> pixels_;
    std::optional<Still> still_;
    bool sdlQueued_ = false;
    // Triangles of one call that the canvas leaves to SDL, and flat corners gathered for it.
    std::vector<int> sdlIndices_;
    std::vector<CanvasPoint> flatCorners_;
};

} // namespace Platform
