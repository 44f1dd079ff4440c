#pragma once

#include "platform/text/TextLayout.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace Platform {

// A text label: glyph quads laid out in its rectangle, with wrapping, alignment, the
// rich-text colour tag and a visible-character count for typing effects. It clips to its
// rectangle and to what can be seen of it (the screen, a scroll view's viewport): only those
// glyphs are meshed, so its mesh is bounded by its size on the screen, not by its text's length.
class Text final : public Graphic {
public:
    std::string text;
    float fontSize = 36;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    bool supportRichText = true;
    // Characters shown, counted without markup; -1 shows all.
    int visibleCharacters = -1;
    // Font file; empty uses the default font.
    std::string font;

    // What a reader sees: the text without markup, cut at the visible-character count (kept with
    // the layout, so that asking again costs nothing).
    const std::string& VisibleText();
    // The layout for the current rectangle.
    const TextLayoutResult& Layout();

    void Fields(FieldVisitor& v);

    TextureRef MainTexture() const override { return TextureRef{TextureKind::Glyphs, {}, 0}; }
    // Width of the text on one line per paragraph; height of the text wrapped at the rectangle's width.
    float PreferredWidth() override;
    float PreferredHeight() override;

protected:
    void OnPopulateMesh(VertexHelper& vh, const Rect& rect) override;
    bool MeshInputsChanged() override;

private:
    struct CachedLayout {
        bool valid = false;
        std::string text; // the laid-out part
        TextSettings settings;
        TextLayoutResult result;
        // Counts rebuilds, so that the mesh knows when its layout was replaced.
        int generation = 0;
    };
    // Glyphs are placed only within `window` (the rectangle's bottom-left corner is its origin).
    TextSettings SettingsFor(float width, float height, bool wrapLines, const Rect& window) const;
    static const TextLayoutResult& Cached(CachedLayout& cache, const std::string& text,
                                          const TextSettings& settings);

    CachedLayout layout_;
    CachedLayout unwrapped_;
    CachedLayout wrapped_;
    int builtGeneration_ = -1;
};

} // namespace Platform
