#include "platform/ui/UIDrawListBuilder.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UIFrame.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Platform {

namespace {
bool SameTexture(const TextureRef& a, const TextureRef& b) {
    return a.kind == b.kind && a.glyphPage == b.glyphPage && a.spritePath == b.spritePath;
}

bool SameClip(const DrawCommand& c, const UIElement& e) {
    if (c.clipped != e.clipped)
        return false;
    return !c.clipped || (c.clip.x == e.drawClip.x && c.clip.y == e.drawClip.y &&
                          c.clip.width == e.drawClip.width && c.clip.height == e.drawClip.height);
}

ScreenRect ToScreen(const Rect& r) {
    return ScreenRect{r.x, r.y, r.width, r.height};
}

// Whether the element is an opaque flat rectangle over the whole screen, so that nothing drawn
// before it shows.
bool HidesWhatIsBeneath(const UIElement& element, float width, float height) {
    Graphic& graphic = *element.graphic;
    if (graphic.material || graphic.MainTexture().kind != TextureKind::None || element.clipped ||
        graphic.CurrentTint().a * element.alpha < 1)
        return false;
    const auto& vertices = graphic.Mesh().Vertices();
    const auto& indices = graphic.Mesh().Indices();
    if (indices.size() != 6)
        return false;
    std::array<Vector2, 6> corners;
    for (std::size_t i = 0; i < 6; ++i) {
        if (indices[i] >= vertices.size() || vertices[indices[i]].color.a < 255)
            return false;
        const Vector3& position = vertices[indices[i]].position;
        corners[i] =
            element.drawn.Apply(Vector2{element.worldPosition.x + element.worldScale.x * position.x,
                                        element.worldPosition.y + element.worldScale.y * position.y});
    }
    return TrianglesCoverPicture(corners, width, height);
}
// `area` of the screen in the element's local space.
Rect LocalArea(const UIElement& element, const Rect& area) {
    const auto toLocal = [](float screen, float origin, float scale) { return (screen - origin) / scale; };
    const Vector3& at = element.worldPosition;
    const Vector3& scale = element.worldScale;
    if (scale.x == 0 || scale.y == 0)
        return Rect{};
    const float x0 = toLocal(area.x, at.x, scale.x), x1 = toLocal(area.Max().x, at.x, scale.x);
    const float y0 = toLocal(area.y, at.y, scale.y), y1 = toLocal(area.Max().y, at.y, scale.y);
    return Rect{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}
} // namespace

void UIDrawListBuilder::Build(DrawList& out) {
    LayoutRebuilder::RebuildAll();
    UIFrame::Collect(elements_);
    out.Clear();
    out.width = Screen::Width();
    out.height = Screen::Height();
    // What lies under a graphic that covers the screen is left out: its sprites are then neither
    // rasterised nor drawn (the start menu's backdrop over the room).
    const Rect screen{0, 0, static_cast<float>(out.width), static_cast<float>(out.height)};
    for (const UIElement& element : elements_)
        element.graphic->SetVisibleArea(
            LocalArea(element, element.clipped ? Rect::Intersect(element.clip, screen) : screen));
    std::size_t first = elements_.size();
    while (first > 0 && !HidesWhatIsBeneath(elements_[first - 1], static_cast<float>(out.width),
                                            static_cast<float>(out.height)))
        --first;
    for (std::size_t i = first == 0 ? 0 : first - 1; i < elements_.size(); ++i)
        Append(elements_[i], out);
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
        const Vector2 at =
            element.drawn.Apply(Vector2{element.worldPosition.x + element.worldScale.x * v.position.x,
                                        element.worldPosition.y + element.worldScale.y * v.position.y});
        out.vertices.push_back(
            Vertex{at.x, at.y, Color(c.r * multiply.r, c.g * multiply.g, c.b * multiply.b, c.a * multiply.a),
                   v.uv0.x, v.uv0.y});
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
            command.rect = ToScreen(element.drawn.Apply(element.worldRect));
            command.clipped = element.clipped;
            command.clip = ToScreen(element.drawClip);
            out.commands.push_back(std::move(command));
            last = &out.commands.back();
        }
        for (std::size_t k = 0; k < 3; ++k)
            out.indices.push_back(firstVertex + indices[t + k]);
        last->indexCount += 3;
    }
}

} // namespace Platform
