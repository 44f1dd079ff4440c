#include "platform/ui/UIDrawListBuilder.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UIFrame.h"

namespace Platform {

namespace {
bool SameTexture(const TextureRef& a, const TextureRef& b) {
    return a.kind == b.kind && a.glyphPage == b.glyphPage && a.spritePath == b.spritePath;
}

bool SameClip(const DrawCommand& c, const UIElement& e) {
    if (c.clipped != e.clipped)
        return false;
    return !c.clipped || (c.clip.x == e.clip.x && c.clip.y == e.clip.y && c.clip.width == e.clip.width &&
                          c.clip.height == e.clip.height);
}

ScreenRect ToScreen(const Rect& r) {
    return ScreenRect{r.x, r.y, r.width, r.height};
}
} // namespace

void UIDrawListBuilder::Build(DrawList& out) {
    LayoutRebuilder::RebuildAll();
    UIFrame::Collect(elements_);
    out.Clear();
    out.width = Screen::Width();
    out.height = Screen::Height();
    for (const UIElement& element : elements_)
        Append(element, out);
}

void UIDrawListBuilder::Append(const UIElement& element, DrawList& out) {
    Graphic& graphic = *element.graphic;
    const VertexHelper& mesh = graphic.Mesh();
    if (mesh.CurrentIndexCount() == 0)
        return;
    const Color tint = graphic.CurrentTint();
    const Color multiply(tint.r, tint.g, tint.b, tint.a * element.alpha);
    const TextureRef base = graphic.MainTexture();
    const auto& vertices = mesh.Vertices();
    const auto& indices = mesh.Indices();
    const auto firstVertex = static_cast<std::uint32_t>(out.vertices.size());
    for (const UIVertex& v : vertices) {
        const Color c = v.color.ToColor();
        out.vertices.push_back(Vertex{
            element.worldPosition.x + element.worldScale.x * v.position.x,
            element.worldPosition.y + element.worldScale.y * v.position.y,
            Color(c.r * multiply.r, c.g * multiply.g, c.b * multiply.b, c.a * multiply.a), v.uv0.x, v.uv0.y});
    }
    // Text spreads over atlas pages: a new command wherever the page changes.
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        TextureRef texture = base;
        if (texture.kind == TextureKind::Glyphs)
            texture.glyphPage = vertices[indices[t]].glyphPage;
        DrawCommand* last = out.commands.empty() ? nullptr : &out.commands.back();
        const bool joins = last && t > 0
                               ? SameTexture(last->texture, texture)
                               : last && !graphic.material && !last->material &&
                                     SameTexture(last->texture, texture) && SameClip(*last, element);
        if (!joins) {
            DrawCommand command;
            command.texture = texture;
            command.material = graphic.material;
            command.firstIndex = static_cast<std::uint32_t>(out.indices.size());
            command.rect = ToScreen(element.worldRect);
            command.clipped = element.clipped;
            command.clip = ToScreen(element.clip);
            out.commands.push_back(std::move(command));
            last = &out.commands.back();
        }
        for (std::size_t k = 0; k < 3; ++k)
            out.indices.push_back(firstVertex + indices[t + k]);
        last->indexCount += 3;
    }
}

} // namespace Platform
