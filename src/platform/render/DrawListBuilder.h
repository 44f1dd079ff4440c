#pragma once

#include "platform/render/DrawList.h"
#include "platform/text/TextLayout.h"

#include <memory>
#include <optional>

namespace Platform {

// Appends common shapes to a draw list: textured quads and laid-out text, optionally clipped.
class DrawListBuilder {
public:
    explicit DrawListBuilder(DrawList& list) : list_(list) {}

    // Clips the commands added from now on; nullopt stops clipping.
    void SetClip(std::optional<ScreenRect> clip) { clip_ = clip; }
    // A quad over the rectangle showing the whole texture (or flat colour without one).
    DrawCommand& Quad(const ScreenRect& rect, const TextureRef& texture, const Color& color,
                      std::shared_ptr<const Material> material = nullptr);
    // The glyphs of laid-out text whose rectangle's lower-left corner is at (x, y); one command
    // per run of glyphs on the same atlas page. `alpha` multiplies every glyph's colour.
    void Text(const TextLayoutResult& text, float x, float y, float alpha = 1);

private:
    DrawCommand& Begin(const TextureRef& texture, std::shared_ptr<const Material> material,
                       const ScreenRect& rect);
    void AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                 const Color& color);

    DrawList& list_;
    std::optional<ScreenRect> clip_;
};

} // namespace Platform
