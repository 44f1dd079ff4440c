#include "platform/render/DrawListBuilder.h"

namespace Platform {

DrawCommand& DrawListBuilder::Begin(const TextureRef& texture, std::shared_ptr<const Material> material,
                                    const ScreenRect& rect) {
    DrawCommand command;
    command.texture = texture;
    command.material = std::move(material);
    command.firstIndex = static_cast<std::uint32_t>(list_.indices.size());
    command.rect = rect;
    command.clipped = clip_.has_value();
    if (clip_)
        command.clip = *clip_;
    return list_.commands.emplace_back(std::move(command));
}

void DrawListBuilder::AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                              const Color& color) {
    const auto base = static_cast<std::uint32_t>(list_.vertices.size());
    // v runs down the texture while y runs up the screen: the top edge (y1) takes v0.
    list_.vertices.push_back({x0, y1, color, u0, v0});
    list_.vertices.push_back({x1, y1, color, u1, v0});
    list_.vertices.push_back({x1, y0, color, u1, v1});
    list_.vertices.push_back({x0, y0, color, u0, v1});
    list_.indices.insert(list_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    list_.commands.back().indexCount += 6;
}

DrawCommand& DrawListBuilder::Quad(const ScreenRect& rect, const TextureRef& texture, const Color& color,
                                   std::shared_ptr<const Material> material) {
    Begin(texture, std::move(material), rect);
    AddQuad(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height, 0, 0, 1, 1, color);
    return list_.commands.back();
}

void DrawListBuilder::Text(const TextLayoutResult& text, float x, float y, float alpha) {
    int page = -1;
    for (const PlacedGlyph& glyph : text.glyphs) {
        if (glyph.page != page) {
            page = glyph.page;
            Begin(TextureRef{TextureKind::Glyphs, {}, page}, nullptr, ScreenRect{x, y, 0, 0});
        }
        AddQuad(x + glyph.x0, y + glyph.y0, x + glyph.x1, y + glyph.y1, glyph.u0, glyph.v0, glyph.u1,
                glyph.v1, glyph.color.WithAlpha(glyph.color.a * alpha));
    }
}

} // namespace Platform
