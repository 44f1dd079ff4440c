#include "platform/render/CanvasDrawTarget.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

using Drawing::PixelRect;
using Drawing::ToRgba8;
using Drawing::ToSdl;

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

std::unique_ptr<PixelCanvas> CanvasOf(SDL_Surface* surface) {
    return std::make_unique<PixelCanvas>(static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h,
                                         surface->pitch);
}

} // namespace

CanvasDrawTarget::CanvasDrawTarget(RenderContext& context, SDL_Surface* surface, bool keepsStill)
    : DrawTarget(context), surface_(surface), pixels_(CanvasOf(surface)) {
    if (keepsStill)
        still_.emplace();
}

CanvasDrawTarget::~CanvasDrawTarget() = default;

bool CanvasDrawTarget::PixelsFit(const SDL_Surface* surface) {
    const Uint32 format = surface->format->format;
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

bool CanvasDrawTarget::Follow(SDL_Surface* surface) {
    const bool same = surface && surface == surface_ && pixels_ &&
                      static_cast<const void*>(surface->pixels) == pixels_->Pixels() &&
                      surface->w == pixels_->Width() && surface->h == pixels_->Height();
    if (!same) {
        surface_ = surface;
        pixels_ = surface && PixelsFit(surface) ? CanvasOf(surface) : nullptr;
    }
    return pixels_ != nullptr;
}

void CanvasDrawTarget::BeginFrame(const DrawList& list) {
    // The canvas and SDL's drawing beside it both take the picture's pixels.
    context_.placement.fit =
        PicturePlacement::Fit(pixels_->Width(), pixels_->Height(), list.width, list.height);
    context_.outputScaleX = context_.outputScaleY = context_.placement.fit.scale;
}

void CanvasDrawTarget::DrawFrame(const DrawList& list, const DrawRange& draw) {
    // The still commands' pixels are in place already.
    if (const std::size_t kept = KeepStill(list, draw)) {
        draw(kept, list.commands.size(), false, nullptr);
        return;
    }
    ClearPicture(list);
    draw(0, list.commands.size(), false, nullptr);
}

void CanvasDrawTarget::EndFrame() {
    FinishSdlDrawing();
    pixels_->Finish();
}

void CanvasDrawTarget::SetClip(const SDL_Rect& clip) {
    SDL_RenderSetClipRect(context_.sdl, &clip);
    const PixelBox box{clip.x, clip.y, clip.x + clip.w, clip.y + clip.h};
    pixels_->SetClip(&box);
}

void CanvasDrawTarget::ClearPicture(const DrawList& list) {
    const SDL_Color clear = ToSdl(context_.clearColor);
    pixels_->SetClip(nullptr);
    const SDL_Rect picture = PixelRect(
        {0, 0, static_cast<float>(list.width), static_cast<float>(list.height)}, context_.placement);
    const PixelBox box{picture.x, picture.y, picture.x + picture.w, picture.y + picture.h};
    if (box.left > 0 || box.top > 0 || box.right < pixels_->Width() || box.bottom < pixels_->Height())
        pixels_->Overwrite({0, 0, pixels_->Width(), pixels_->Height()}, Rgba8{0, 0, 0, 255});
    pixels_->Overwrite(box, ToRgba8(clear));
}

std::size_t CanvasDrawTarget::KeepStill(const DrawList& list, const DrawRange& draw) {
    if (!still_)
        return 0;
    Still& still = *still_;
    const int width = pixels_->Width(), height = pixels_->Height();
    std::size_t same = 0;
    if (const std::size_t shown = still.commands.Shown(list, width, height, !still.pixels.empty(), same)) {
        pixels_->Restore(still.pixels);
        return shown;
    }
    if (!StillCommands::WorthKeeping(list, same, width, height))
        return 0;
    ClearPicture(list);
    draw(0, same, false, nullptr);
    FinishSdlDrawing();
    pixels_->Finish();
    pixels_->Save(still.pixels);
    still.commands.width = width, still.commands.height = height;
    still.commands.count = same;
    return same;
}

void CanvasDrawTarget::FinishSdlDrawing() {
    if (sdlQueued_)
        SDL_RenderFlush(context_.sdl);
    sdlQueued_ = false;
}

void CanvasDrawTarget::FillRect(const ScreenRect& rect, const Color& color) {
    const SDL_Color fill = ToSdl(color);
    if (fill.a == 0 || rect.width <= 0 || rect.height <= 0)
        return;
    const SDL_Rect pixels = PixelRect(rect, context_.placement);
    FinishSdlDrawing();
    pixels_->Fill({pixels.x, pixels.y, pixels.x + pixels.w, pixels.y + pixels.h}, ToRgba8(fill));
}

void CanvasDrawTarget::DrawTriangles(const Sampled& sampled, const SDL_Vertex* vertices, int vertexCount,
                                     const int* indices, int indexCount) {
    if (!indices) {
        indices = context_.Sequence(vertexCount);
        indexCount = vertexCount;
    }
    // SDL draws what the canvas cannot, in runs, so that the drawing order holds.
    sdlIndices_.clear();
    const auto sendToSdl = [&] {
        if (sdlIndices_.empty())
            return;
        pixels_->Finish();
        context_.splitter.Draw(context_.sdl, context_.TextureOf(sampled), vertices, vertexCount,
                               sdlIndices_.data(), static_cast<int>(sdlIndices_.size()));
        sdlQueued_ = true;
        sdlIndices_.clear();
    };
    // Flat triangles in a row go to the canvas together, which fills them band by band.
    flatCorners_.clear();
    const auto fillFlat = [&] {
        if (!flatCorners_.empty())
            pixels_->FillTriangles(flatCorners_.data(), flatCorners_.size() / 3);
        flatCorners_.clear();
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
                flatCorners_.push_back(ToCanvas(vertices[corners[k]]));
        } else {
            fillFlat();
            sdlIndices_.insert(sdlIndices_.end(), corners, corners + 3);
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
            pixels_->Fill(quad.box, ToRgba8(quad.color));
        // Scaled copies are SDL's, which samples in its own way.
        else if (!pixels_->Copy(sampled.texels, quad.box, quad.uLeft, quad.vTop, quad.uRight, quad.vBottom,
                                ToRgba8(quad.color), sampled.scaling))
            sdlIndices_.insert(sdlIndices_.end(), indices + i, indices + i + 6);
    }
    for (; i + 3 <= indexCount; i += 3)
        triangle(indices + i);
    fillFlat();
    sendToSdl();
}

} // namespace Platform
