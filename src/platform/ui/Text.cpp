#include "platform/ui/Text.h"

#include "platform/ui/RectTransform.h"

namespace Platform {

namespace {
bool SameSettings(const TextSettings& a, const TextSettings& b) {
    return a.fontSize == b.fontSize && a.color == b.color && a.alignment == b.alignment && a.wrap == b.wrap &&
           a.lineSpacing == b.lineSpacing && a.richText == b.richText &&
           a.visibleCharacters == b.visibleCharacters && a.width == b.width && a.height == b.height &&
           a.font == b.font;
}

// Byte length of the first `count` UTF-8 characters of `text`.
std::size_t PrefixBytes(const std::string& text, int count) {
    std::size_t i = 0;
    for (int seen = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) != 0x80 && seen++ == count)
            break;
    }
    return i;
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

std::string Text::VisibleText() const {
    std::string plain = supportRichText ? TextLayout::StripRichText(text) : text;
    if (visibleCharacters >= 0)
        plain.resize(PrefixBytes(plain, visibleCharacters));
    return plain;
}

TextSettings Text::SettingsFor(float width, float height, bool wrapLines) const {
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
    return s;
}

const TextLayoutResult& Text::Cached(CachedLayout& cache, const std::string& value,
                                     const TextSettings& settings) {
    if (!cache.valid || cache.text != value || !SameSettings(cache.settings, settings)) {
        cache.result = TextLayout::Build(value, settings);
        cache.text = value;
        cache.settings = settings;
        cache.valid = true;
        ++cache.generation;
    }
    return cache.result;
}

const TextLayoutResult& Text::Layout() {
    const RectTransform* rect = rectTransform();
    const Vector2 size = rect ? rect->Size() : Vector2{};
    return Cached(layout_, text, SettingsFor(size.x, size.y, wrap));
}

float Text::PreferredWidth() {
    return Cached(unwrapped_, text, SettingsFor(0, 0, false)).preferredWidth;
}

float Text::PreferredHeight() {
    const RectTransform* rect = rectTransform();
    const float width = rect ? rect->Size().x : 0;
    return Cached(wrapped_, text, SettingsFor(width, 0, wrap)).preferredHeight;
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
