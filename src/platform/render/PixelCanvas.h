#pragma once

#include "platform/render/VisibleRuns.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

// A rectangle of whole pixels, y down, right and bottom exclusive.
struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;

    bool Empty() const { return right <= left || bottom <= top; }
};

// A colour of 8-bit channels, straight alpha.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

// Pixels to sample: ARGB8888 with straight alpha, or coverage (one byte per texel) of white.
struct Texels {
    const std::uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0; // bytes per row
    bool coverage = false;
    // Where ARGB texels have some opacity, when known: a copy at their own size blends only there.
    const VisibleRuns* visible = nullptr;
};

// A corner of a triangle drawn by the canvas: a pixel position (y down) and its colour.
struct CanvasPoint {
    float x = 0, y = 0;
    Rgba8 color;
};

// The software renderer's own drawing into ARGB8888 pixels in memory, for what pictures are mostly
// made of: upright rectangles, flat or textured (sprites, panel pieces, glyphs), and flat triangles
// whose colour varies over them (soft edges). Blends as SDL's blend mode does
// (colour = source × α + target × (1 − α), α = α + target α × (1 − α)), samples the nearest texel
// and fills the pixels whose centres lie inside, so that it matches SDL's own software drawing.
// Drawing is recorded and carried out by Finish, in bands of rows that stay in the cache; what it
// samples must live until then. In each band, drawing that a later opaque fill of all the band's
// rows hides wholly is skipped (eye lids over the room, a screen over the one below it).
class PixelCanvas {
public:
    PixelCanvas(std::uint32_t* pixels, int width, int height, int pitchBytes);

    const std::uint32_t* Pixels() const { return pixels_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Limits drawing to the box (within the picture); nullptr: the whole picture.
    void SetClip(const PixelBox* clip);
    // Replaces the box's pixels with the colour, alpha included.
    void Overwrite(PixelBox box, Rgba8 color);
    // Blends the colour over the box.
    void Fill(PixelBox box, Rgba8 color);
    // Blends the texels between texture coordinates (u0, v0) and (u1, v1) over the box, each
    // multiplied by the tint, the nearest texel to each pixel centre (coverage made smaller: the
    // mean of the texels under it); false (nothing drawn) for coordinates outside the texels, and
    // for a copy at another size than the texels' own unless `scaling` allows it.
    bool Copy(const Texels& texels, PixelBox box, float u0, float v0, float u1, float v1, Rgba8 tint,
              bool scaling);
    // Blends flat triangles (three corners each, in order) whose colour is interpolated between
    // their corners.
    void FillTriangles(const CanvasPoint* corners, std::size_t count);
    // Carries out the drawing recorded so far.
    void Finish();
    // A copy of the picture, not waiting for recorded drawing.
    void Save(std::vector<std::uint32_t>& copy) const;
    // The picture made such a copy again (of the same size), recorded like drawing: the copy must
    // live until Finish.
    void Restore(const std::vector<std::uint32_t>& copy);

private:
    // A triangle ready for filling: corners from the top down, the edges' slopes (long, upper,
    // lower), each channel as a plane (value at the origin, change per pixel across and down), and
    // the rows it covers.
    struct Triangle {
        double x[3], y[3], slope[3];
        double origin[4], perX[4], perY[4];
        bool oneColor, oneRgb;
        std::uint32_t rgb;
        unsigned alpha;
        int firstRow, endRow;
    };

    enum class Kind { Overwrite, Fill, Copy, Triangles, Restore };
    // Recorded drawing: the box it draws (a copy's whole box, the texels mapped onto it), the clip
    // then in force, and what it touches within both.
    struct Operation {
        Kind kind;
        PixelBox target;
        Rgba8 color;
        PixelBox clip{}, bounds{};
        Texels texels{};
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        std::size_t firstTriangle = 0, triangleCount = 0;
        const std::uint32_t* copy = nullptr;
    };

    void Record(Operation operation);
    // Marks in `hidden_` the operations touching rows [top, bottom) that a later overwrite of all
    // those rows, as wide as they are or wider, hides: they change nothing there.
    void MarkHidden(int top, int bottom);
    void Run(const Operation& operation);
    void OverwriteNow(PixelBox box, Rgba8 color);
    void FillNow(PixelBox box, Rgba8 color);
    void CopyNow(const Texels& texels, PixelBox box, float u0, float v0, float u1, float v1, Rgba8 tint);
    PixelBox Clipped(PixelBox box) const;
    bool Prepare(const CanvasPoint& a, const CanvasPoint& b, const CanvasPoint& c, Triangle& triangle) const;
    void FillRows(const Triangle& triangle, int firstRow, int endRow);
    std::uint32_t* Row(int y) const {
        return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels_) +
                                                static_cast<std::ptrdiff_t>(y) * pitch_);
    }

    std::uint32_t* pixels_;
    int width_, height_, pitch_;
    PixelBox clip_;
    std::vector<Operation> operations_;
    std::vector<Triangle> triangles_;
    // The texel column of each pixel of a row being copied.
    std::vector<int> columns_;
    std::vector<bool> hidden_;
};

} // namespace Platform
