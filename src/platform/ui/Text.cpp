#include "platform/ui/Text.h"

#include "platform/ui/RectTransform.h"

namespace Platform {

namespace {
bool SameSettings(const TextSettings& a, const TextSettings& b) {
    return a.fontSize == b.fontSize && a.color == b.color && a.alignment == b.alignment && a.wrap == b.wrap &&
           a.lineSpacing == b.lineSpacing && a.richText == b.richText &&
           a.visibleCharacters == b.visibleCharacters && a.width == b.width && a.height == b.height &&
           a.font == b.font && a.clipped == b.clipped && a.window == b.window;
}
} // namespace

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v.Field("text", text);
    v.Field("fontSize", fontSize);
    v.Field("alignment", alignment);
    v.Field("wrap", wrap);
    v.Field("lineSpacing", lineSpacing);
    v.Field("supportRichText", supportRichText);
    v.Field("font", font);
}

const std::string& Text::VisibleText() {
    return Layout().visibleText;
}

TextSettings Text::SettingsFor(float width, float height, bool wrapLines, const Rect& window) const {
    TextSettings s;
    s.fontSize = fontSize;
    s.color = color;
    s.alignment = alignment;
    s.wrap = wrapLines;
    s.lineSpacing = lineSpacing;
    s.richText = supportRichText;
    s.visibleCharacters = visibleCharacters;
    s.width = width;
    s.height = height;
    s.font = font;
    s.clipped = true;
    s.window = window;
    return s;
}

const TextLayoutResult& Text::Cached(CachedLayout& cache, const std::string& value,
                                     const TextSettings& settings) {
    // What lies past the laid-out part changes nothing that is shown, and is neither kept nor compared.
    const std::string_view laidOut = TextLayout::LaidOutPart(value);
    if (!cache.valid || cache.text != laidOut || !SameSettings(cache.settings, settings)) {
        cache.result = TextLayout::Build(laidOut, settings);
        cache.text = laidOut;
        cache.settings = settings;
        cache.valid = true;
        ++cache.generation;
    }
    return cache.result;
}

const TextLayoutResult& Text::Layout() {
    const RectTransform* rect = rectTransform();
    const Rect local = rect ? rect->GetRect() : Rect{};
    // What lies outside the rectangle, or outside what can be seen of it, is never meshed.
    const Rect seen = VisibleArea() ? Rect::Intersect(local, *VisibleArea()) : local;
    const Rect window{seen.x - local.x, seen.y - local.y, seen.width, seen.height};
    return Cached(layout_, text, SettingsFor(local.width, local.height, wrap, window));
}

// The preferred sizes need the lines, not their glyphs.
float Text::PreferredWidth() {
    return Cached(unwrapped_, text, SettingsFor(0, 0, false, Rect{})).preferredWidth;
}

float Text::PreferredHeight() {
    const RectTransform* rect = rectTransform();
    const float width = rect ? rect->Size().x : 0;
    return Cached(wrapped_, text, SettingsFor(width, 0, wrap, Rect{})).preferredHeight;
}

bool Text::MeshInputsChanged() {
    Layout();
    return layout_.generation != builtGeneration_;
}

void Text::OnPopulateMesh(VertexHelper& vh, const Rect& rect) {
    const TextLayoutResult& result = Layout();
    builtGeneration_ = layout_.generation;
    for (const PlacedGlyph& g : result.glyphs) {
        const Color32 c = Color32::FromColor(g.color);
        const int start = vh.CurrentVertCount();
        const float x0 = rect.x + g.x0, x1 = rect.x + g.x1, y0 = rect.y + g.y0, y1 = rect.y + g.y1;
        vh.AddVert(UIVertex{Vector3{x0, y0}, c, Vector2{g.u0, g.v1}, g.page});
        vh.AddVert(UIVertex{Vector3{x0, y1}, c, Vector2{g.u0, g.v0}, g.page});
        vh.AddVert(UIVertex{Vector3{x1, y1}, c, Vector2{g.u1, g.v0}, g.page});
        vh.AddVert(UIVertex{Vector3{x1, y0}, c, Vector2{g.u1, g.v1}, g.page});
        vh.AddTriangle(start, start + 1, start + 2);
        vh.AddTriangle(start + 2, start + 3, start);
    }
}

} // namespace Platform
