#include "platform/render/PixelCanvas.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

// Two channels at once, each in 16 bits of a 32-bit word: (source × α + target × (255 − α)) / 255,
// rounded, on the lanes 0x00FF00FF picks out.
inline std::uint32_t MixLanes(std::uint32_t source, std::uint32_t target, unsigned alpha) {
    std::uint32_t mixed = source * alpha + target * (255 - alpha) + 0x00800080u;
    return (mixed + ((mixed >> 8) & 0x00FF00FFu)) >> 8;
}

// The colour, as its red-blue lanes and its green-alpha lanes (alpha lane 255), blended over the
// pixel with opacity `alpha` (1 to 254).
inline std::uint32_t Blend(std::uint32_t target, std::uint32_t redBlue, std::uint32_t greenAlpha,
                           unsigned alpha) {
    const std::uint32_t rb = MixLanes(redBlue, target & 0x00FF00FFu, alpha) & 0x00FF00FFu;
    const std::uint32_t ga = MixLanes(greenAlpha, (target >> 8) & 0x00FF00FFu, alpha) & 0x00FF00FFu;
    return rb | (ga << 8);
}

inline std::uint32_t RedBlue(std::uint32_t argb) {
    return argb & 0x00FF00FFu;
}
inline std::uint32_t GreenAlpha(std::uint32_t argb) {
    return 0x00FF0000u | ((argb >> 8) & 0xFFu);
}

inline std::uint32_t Pack(unsigned a, unsigned r, unsigned g, unsigned b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// x / 255, rounded, for x up to 255 × 255.
inline unsigned Div255(unsigned x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// An opaque pixel (alpha ignored) with opacity `alpha` over the target.
inline void Put(std::uint32_t& target, std::uint32_t rgb, unsigned alpha) {
    if (alpha == 255)
        target = rgb | 0xFF000000u;
    else if (alpha != 0)
        target = Blend(target, RedBlue(rgb), GreenAlpha(rgb), alpha);
}

// The texels a copy reads along one axis, as SDL picks them: from (int)(t0 × size) on, as many as
// (int)(t1 × size) less that, the one under each pixel's centre (16.16 fixed point) when the copy
// is scaled; coordinates that run backwards mirror them.
struct TexelSpan {
    int origin = 0, count = 0;
    bool mirrored = false;
    std::int64_t step = 0, start = 0;

    TexelSpan(float t0, float t1, int texels, int boxLength) {
        origin = static_cast<int>(t0 * static_cast<float>(texels));
        count = static_cast<int>(t1 * static_cast<float>(texels) - static_cast<float>(origin));
        if (count < 0) {
            mirrored = true;
            count = -count;
            origin -= count;
        }
        step = boxLength > 0 ? (static_cast<std::int64_t>(count) << 16) / boxLength : 0;
        start = step / 2;
    }
    bool Inside(int texels) const { return count > 0 && origin >= 0 && origin + count <= texels; }
    bool Shrunk() const { return step > (std::int64_t{1} << 16); }
    // The first texel under the pixel `index` places from the box's start, and one past the last,
    // of a copy made smaller (not mirrored).
    int First(int index) const { return origin + static_cast<int>((step * index) >> 16); }
    int End(int index) const {
        return std::max(First(index) + 1, origin + static_cast<int>((step * (index + 1)) >> 16));
    }
    // The texel of the pixel `index` places from the box's start.
    int At(int index) const {
        const int offset = static_cast<int>((start + step * index) >> 16);
        return mirrored ? origin + count - 1 - offset : origin + offset;
    }
};

// Text drawn smaller than its glyphs: each pixel takes the mean coverage of the texels under it,
// as a filtered GPU copy does, instead of one texel's (which breaks the strokes apart).
void CopyShrunkCoverage(std::uint8_t* pixels, int pitch, const Texels& texels, PixelBox box, PixelBox drawn,
                        const TexelSpan& columns, const TexelSpan& rows, Rgba8 tint) {
    const std::uint32_t tintRgb = Pack(0, tint.r, tint.g, tint.b);
    const std::uint32_t redBlue = RedBlue(tintRgb), greenAlpha = GreenAlpha(tintRgb);
    for (int y = drawn.top; y < drawn.bottom; ++y) {
        const int firstRow = rows.First(y - box.top), endRow = rows.End(y - box.top);
        auto* target = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = drawn.left; x < drawn.right; ++x) {
            const int firstColumn = columns.First(x - box.left), endColumn = columns.End(x - box.left);
            unsigned sum = 0;
            for (int row = firstRow; row < endRow; ++row) {
                const std::uint8_t* source = texels.pixels + static_cast<std::ptrdiff_t>(row) * texels.pitch;
                for (int c = firstColumn; c < endColumn; ++c)
                    sum += source[c];
            }
            const unsigned count = static_cast<unsigned>((endRow - firstRow) * (endColumn - firstColumn));
            const unsigned coverage = (sum + count / 2) / count;
            const unsigned alpha = tint.a == 255 ? coverage : Div255(coverage * tint.a);
            if (alpha == 255)
                target[x] = tintRgb | 0xFF000000u;
            else if (alpha != 0)
                target[x] = Blend(target[x], redBlue, greenAlpha, alpha);
        }
    }
}

} // namespace

PixelCanvas::PixelCanvas(std::uint32_t* pixels, int width, int height, int pitchBytes)
    : pixels_(pixels), width_(width), height_(height), pitch_(pitchBytes), clip_{0, 0, width, height} {}

void PixelCanvas::SetClip(const PixelBox* clip) {
    const PixelBox whole{0, 0, width_, height_};
    clip_ = whole;
    if (clip)
        clip_ = Clipped(*clip);
}

PixelBox PixelCanvas::Clipped(PixelBox box) const {
    return PixelBox{std::max(box.left, clip_.left), std::max(box.top, clip_.top),
                    std::min(box.right, clip_.right), std::min(box.bottom, clip_.bottom)};
}

void PixelCanvas::OverwriteNow(PixelBox box, Rgba8 color) {
    box = Clipped(box);
    if (box.Empty())
        return;
    const std::uint32_t value = Pack(color.a, color.r, color.g, color.b);
    for (int y = box.top; y < box.bottom; ++y)
        std::fill(Row(y) + box.left, Row(y) + box.right, value);
}

void PixelCanvas::FillNow(PixelBox box, Rgba8 color) {
    box = Clipped(box);
    if (box.Empty())
        return;
    const std::uint32_t rgb = Pack(0, color.r, color.g, color.b);
    const std::uint32_t redBlue = RedBlue(rgb), greenAlpha = GreenAlpha(rgb);
    for (int y = box.top; y < box.bottom; ++y) {
        std::uint32_t* row = Row(y);
        for (int x = box.left; x < box.right; ++x)
            row[x] = Blend(row[x], redBlue, greenAlpha, color.a);
    }
}

void PixelCanvas::CopyNow(const Texels& texels, PixelBox box, float u0, float v0, float u1, float v1,
                          Rgba8 tint) {
    const PixelBox drawn = Clipped(box);
    if (drawn.Empty())
        return;
    const TexelSpan columns(u0, u1, texels.width, box.right - box.left);
    const TexelSpan rows(v0, v1, texels.height, box.bottom - box.top);
    const int count = drawn.right - drawn.left;
    columns_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        columns_[i] = columns.At(drawn.left - box.left + i);
    const int* column = columns_.data();
    const bool contiguous = count > 0 && column[count - 1] - column[0] == count - 1 && !columns.mirrored;
    const std::uint32_t tintRgb = Pack(0, tint.r, tint.g, tint.b);
    const bool white = tintRgb == 0x00FFFFFFu;
    if (texels.coverage && (columns.Shrunk() || rows.Shrunk()) && !columns.mirrored && !rows.mirrored) {
        CopyShrunkCoverage(reinterpret_cast<std::uint8_t*>(pixels_), pitch_, texels, box, drawn, columns,
                           rows, tint);
        return;
    }
    for (int y = drawn.top; y < drawn.bottom; ++y) {
        std::uint32_t* target = Row(y) + drawn.left;
        const std::uint8_t* source =
            texels.pixels + static_cast<std::ptrdiff_t>(rows.At(y - box.top)) * texels.pitch;
        if (texels.coverage) {
            const std::uint32_t redBlue = RedBlue(tintRgb), greenAlpha = GreenAlpha(tintRgb);
            for (int i = 0; i < count; ++i) {
                const unsigned alpha = tint.a == 255 ? source[column[i]] : Div255(source[column[i]] * tint.a);
                if (alpha == 255)
                    target[i] = tintRgb | 0xFF000000u;
                else if (alpha != 0)
                    target[i] = Blend(target[i], redBlue, greenAlpha, alpha);
            }
            continue;
        }
        const auto* argb = reinterpret_cast<const std::uint32_t*>(source);
        if (contiguous) {
            // Most copies: a sprite at its own size. Branch-free, as in FillRows, the tint's products
            // included (a table of them would be read texel by texel); blending at opacity 0
            // leaves the target as it is, so only the texels' visible runs are blended.
            const std::uint32_t* texel = argb + column[0];
            const auto blendRun = [&](int first, int end) {
                if (white)
                    for (int i = first; i < end; ++i) {
                        const std::uint32_t value = texel[i];
                        const unsigned alpha = tint.a == 255 ? value >> 24 : Div255((value >> 24) * tint.a);
                        target[i] = Blend(target[i], RedBlue(value), GreenAlpha(value), alpha);
                    }
                else
                    for (int i = first; i < end; ++i) {
                        const std::uint32_t value = texel[i];
                        const unsigned alpha = tint.a == 255 ? value >> 24 : Div255((value >> 24) * tint.a);
                        const std::uint32_t rgb =
                            Pack(0, Div255(((value >> 16) & 255) * tint.r),
                                 Div255(((value >> 8) & 255) * tint.g), Div255((value & 255) * tint.b));
                        target[i] = Blend(target[i], RedBlue(rgb), GreenAlpha(rgb), alpha);
                    }
            };
            if (!texels.visible) {
                blendRun(0, count);
                continue;
            }
            for (const VisibleRuns::Run& run : texels.visible->Row(rows.At(y - box.top)))
                blendRun(std::max(run.begin - column[0], 0), std::min(run.end - column[0], count));
            continue;
        }
        for (int i = 0; i < count; ++i) {
            std::uint32_t texel = argb[column[i]];
            const unsigned alpha = tint.a == 255 ? texel >> 24 : Div255((texel >> 24) * tint.a);
            if (alpha == 0)
                continue;
            if (!white)
                texel = Pack(0, Div255(((texel >> 16) & 255) * tint.r), Div255(((texel >> 8) & 255) * tint.g),
                             Div255((texel & 255) * tint.b));
            Put(target[i], texel & 0x00FFFFFFu, alpha);
        }
    }
}

void PixelCanvas::Save(std::vector<std::uint32_t>& copy) const {
    copy.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y)
        std::copy(Row(y), Row(y) + width_, copy.begin() + static_cast<std::ptrdiff_t>(y) * width_);
}

void PixelCanvas::Restore(const std::vector<std::uint32_t>& copy) {
    if (copy.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_))
        return;
    const PixelBox whole{0, 0, width_, height_};
    Operation restore{Kind::Restore, whole, {}, whole, whole};
    restore.copy = copy.data();
    operations_.push_back(restore);
}

bool PixelCanvas::Prepare(const CanvasPoint& a, const CanvasPoint& b, const CanvasPoint& c,
                          Triangle& triangle) const {
    const double area = (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                        (static_cast<double>(c.x) - a.x) * (static_cast<double>(b.y) - a.y);
    if (std::abs(area) < 1e-9)
        return false;
    const CanvasPoint* corner[3] = {&a, &b, &c};
    std::sort(corner, corner + 3, [](const CanvasPoint* p, const CanvasPoint* q) { return p->y < q->y; });
    for (int i = 0; i < 3; ++i)
        triangle.x[i] = corner[i]->x, triangle.y[i] = corner[i]->y;
    const auto slope = [&](int from, int to) {
        const double height = triangle.y[to] - triangle.y[from];
        return height > 0 ? (triangle.x[to] - triangle.x[from]) / height : 0.0;
    };
    triangle.slope[0] = slope(0, 2), triangle.slope[1] = slope(0, 1), triangle.slope[2] = slope(1, 2);
    // Each channel is a plane over the picture: its value at the origin and its change per pixel
    // across and down.
    const Rgba8* colors[3] = {&a.color, &b.color, &c.color};
    for (int k = 0; k < 4; ++k) {
        double value[3];
        for (int i = 0; i < 3; ++i) {
            const std::uint8_t channels[4] = {colors[i]->r, colors[i]->g, colors[i]->b, colors[i]->a};
            value[i] = channels[k];
        }
        const double d1 = value[1] - value[0], d2 = value[2] - value[0];
        triangle.perX[k] =
            (d1 * (static_cast<double>(c.y) - a.y) - d2 * (static_cast<double>(b.y) - a.y)) / area;
        triangle.perY[k] =
            (d2 * (static_cast<double>(b.x) - a.x) - d1 * (static_cast<double>(c.x) - a.x)) / area;
        triangle.origin[k] = value[0] - triangle.perX[k] * a.x - triangle.perY[k] * a.y;
    }
    triangle.oneColor = a.color == b.color && b.color == c.color;
    triangle.oneRgb = a.color.r == b.color.r && b.color.r == c.color.r && a.color.g == b.color.g &&
                      b.color.g == c.color.g && a.color.b == b.color.b && b.color.b == c.color.b;
    triangle.rgb = Pack(0, a.color.r, a.color.g, a.color.b);
    triangle.alpha = a.color.a;
    // Rows whose centres lie at or below the top corner and above the bottom one.
    triangle.firstRow = std::max(static_cast<int>(std::ceil(triangle.y[0] - 0.5)), clip_.top);
    triangle.endRow = std::min(static_cast<int>(std::ceil(triangle.y[2] - 0.5)), clip_.bottom);
    return triangle.firstRow < triangle.endRow;
}

// In a row, the pixels whose centres lie from the left edge on, up to but not including the right
// edge, so that two triangles sharing an edge never both take a pixel.
void PixelCanvas::FillRows(const Triangle& triangle, int firstRow, int endRow) {
    // The first whole pixel at or right of a position (positions here are never far below 0).
    const auto ceiling = [](double position) {
        const int whole = static_cast<int>(position);
        return whole + (position > whole ? 1 : 0);
    };
    const std::uint32_t redBlue = RedBlue(triangle.rgb), greenAlpha = GreenAlpha(triangle.rgb);
    // Only alpha varies over most soft edges: the colour's other channels are then left alone.
    const int channels = triangle.oneRgb ? 1 : 4;
    const int firstChannel = triangle.oneRgb ? 3 : 0;
    for (int y = firstRow; y < endRow; ++y) {
        const double centre = y + 0.5;
        const double longX = triangle.x[0] + (centre - triangle.y[0]) * triangle.slope[0];
        const double shortX = centre < triangle.y[1]
                                  ? triangle.x[0] + (centre - triangle.y[0]) * triangle.slope[1]
                                  : triangle.x[1] + (centre - triangle.y[1]) * triangle.slope[2];
        const int first = std::max(ceiling(std::min(longX, shortX) - 0.5), clip_.left);
        const int end = std::min(ceiling(std::max(longX, shortX) - 0.5), clip_.right);
        if (first >= end)
            continue;
        std::uint32_t* row = Row(y);
        if (triangle.oneColor) {
            if (triangle.alpha == 255)
                std::fill(row + first, row + end, triangle.rgb | 0xFF000000u);
            else if (triangle.alpha != 0)
                for (int x = first; x < end; ++x)
                    row[x] = Blend(row[x], redBlue, greenAlpha, triangle.alpha);
            continue;
        }
        // Along the row in 16.16 fixed point, rounded at each pixel centre.
        std::int32_t value[4] = {}, step[4] = {};
        for (int k = firstChannel; k < firstChannel + channels; ++k) {
            const double atFirst =
                triangle.origin[k] + triangle.perX[k] * (first + 0.5) + triangle.perY[k] * centre + 0.5;
            value[k] = static_cast<std::int32_t>(std::clamp(atFirst, -1.0, 257.0) * 65536.0);
            step[k] = static_cast<std::int32_t>(triangle.perX[k] * 65536.0);
        }
        const auto channel = [&](int k) { return static_cast<unsigned>(std::clamp(value[k] >> 16, 0, 255)); };
        if (triangle.oneRgb) {
            // Blending at opacity 0 or 255 gives the target or the colour exactly: no branches, so
            // that the compiler can vectorise the row.
            for (int x = first; x < end; ++x, value[3] += step[3])
                row[x] = Blend(row[x], redBlue, greenAlpha, channel(3));
            continue;
        }
        for (int x = first; x < end; ++x) {
            Put(row[x], Pack(0, channel(0), channel(1), channel(2)), channel(3));
            for (int k = 0; k < 4; ++k)
                value[k] += step[k];
        }
    }
}

void PixelCanvas::Overwrite(PixelBox box, Rgba8 color) {
    Record(Operation{Kind::Overwrite, box, color});
}

void PixelCanvas::Fill(PixelBox box, Rgba8 color) {
    if (color.a != 0)
        Record(Operation{color.a == 255 ? Kind::Overwrite : Kind::Fill, box, color});
}

bool PixelCanvas::Copy(const Texels& texels, PixelBox box, float u0, float v0, float u1, float v1, Rgba8 tint,
                       bool scaling) {
    const TexelSpan columns(u0, u1, texels.width, box.right - box.left);
    const TexelSpan rows(v0, v1, texels.height, box.bottom - box.top);
    const int wider = std::abs(box.right - box.left - columns.count),
              taller = std::abs(box.bottom - box.top - rows.count);
    const bool scaled = wider > 0 || taller > 0;
    // A copy a pixel off its texels' size is one that rounding moved: SDL's own sampling of it is
    // what the pictures on record show.
    if (scaled && wider <= 1 && taller <= 1)
        return false;
    if (!texels.pixels || !columns.Inside(texels.width) || !rows.Inside(texels.height) ||
        (scaled && !scaling))
        return false;
    if (tint.a == 0 || box.Empty())
        return true;
    Operation copy{Kind::Copy, box, tint};
    copy.texels = texels;
    copy.u0 = u0, copy.v0 = v0, copy.u1 = u1, copy.v1 = v1;
    Record(copy);
    return true;
}

void PixelCanvas::FillTriangles(const CanvasPoint* corners, std::size_t count) {
    Operation fill{Kind::Triangles, {clip_.left, clip_.bottom, clip_.right, clip_.top}, {}};
    fill.firstTriangle = triangles_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Triangle triangle;
        if (!Prepare(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2], triangle))
            continue;
        fill.target.top = std::min(fill.target.top, triangle.firstRow);
        fill.target.bottom = std::max(fill.target.bottom, triangle.endRow);
        triangles_.push_back(triangle);
    }
    fill.triangleCount = triangles_.size() - fill.firstTriangle;
    if (fill.triangleCount > 0)
        Record(fill);
}

void PixelCanvas::Record(Operation operation) {
    operation.clip = clip_;
    operation.bounds = Clipped(operation.target);
    if (!operation.bounds.Empty())
        operations_.push_back(operation);
}

// Band by band, every operation in order: each pixel sees them in the same order as one by one,
// while the band's rows stay in the cache (the picture is several times the cache's size, and a
// mesh of tall narrow cells would walk it column by column).
void PixelCanvas::Finish() {
    constexpr int bandRows = 64;
    const PixelBox clip = clip_;
    for (int band = 0; band < height_; band += bandRows) {
        MarkHidden(band, std::min(band + bandRows, height_));
        for (std::size_t i = 0; i < operations_.size(); ++i) {
            const Operation& operation = operations_[i];
            if (hidden_[i] || operation.bounds.top >= band + bandRows || operation.bounds.bottom <= band)
                continue;
            clip_ = PixelBox{operation.clip.left, std::max(operation.clip.top, band), operation.clip.right,
                             std::min(operation.clip.bottom, band + bandRows)};
            Run(operation);
        }
    }
    clip_ = clip;
    operations_.clear();
    triangles_.clear();
}

void PixelCanvas::MarkHidden(int top, int bottom) {
    hidden_.assign(operations_.size(), false);
    // The widest overwrite of all the rows among the operations after the one looked at.
    int left = 0, right = 0;
    for (std::size_t i = operations_.size(); i-- > 0;) {
        const PixelBox& bounds = operations_[i].bounds;
        if (bounds.top >= bottom || bounds.bottom <= top)
            continue;
        if (bounds.left >= left && bounds.right <= right) {
            hidden_[i] = true;
            continue;
        }
        if (operations_[i].kind == Kind::Overwrite && bounds.top <= top && bounds.bottom >= bottom &&
            bounds.right - bounds.left > right - left)
            left = bounds.left, right = bounds.right;
    }
}

void PixelCanvas::Run(const Operation& operation) {
    switch (operation.kind) {
    case Kind::Overwrite:
        OverwriteNow(operation.target, operation.color);
        break;
    case Kind::Fill:
        FillNow(operation.target, operation.color);
        break;
    case Kind::Copy:
        CopyNow(operation.texels, operation.target, operation.u0, operation.v0, operation.u1, operation.v1,
                operation.color);
        break;
    case Kind::Restore:
        for (int y = clip_.top; y < clip_.bottom; ++y) {
            const std::uint32_t* row = operation.copy + static_cast<std::ptrdiff_t>(y) * width_;
            std::copy(row + clip_.left, row + clip_.right, Row(y) + clip_.left);
        }
        break;
    case Kind::Triangles:
        for (std::size_t i = operation.firstTriangle; i < operation.firstTriangle + operation.triangleCount;
             ++i) {
            const Triangle& triangle = triangles_[i];
            FillRows(triangle, std::max(triangle.firstRow, clip_.top),
                     std::min(triangle.endRow, clip_.bottom));
        }
        break;
    }
}

} // namespace Platform
