#pragma once

#include "platform/text/TextLayout.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace Platform {

// A text label: glyph quads laid out in its rectangle, with wrapping, alignment, the
// rich-text colour tag and a visible-character count for typing effects.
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

    // What a reader sees: the text without markup, cut at the visible-character count.
    std::string VisibleText() const;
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
        std::string text;
        TextSettings settings;
        TextLayoutResult result;
        // Counts rebuilds, so that the mesh knows when its layout was replaced.
        int generation = 0;
    };
    TextSettings SettingsFor(float width, float height, bool wrapLines) const;
    static const TextLayoutResult& Cached(CachedLayout& cache, const std::string& text,
                                          const TextSettings& settings);

    CachedLayout layout_;
    CachedLayout unwrapped_;
    CachedLayout wrapped_;
    int builtGeneration_ = -1;
};

} // namespace Platform
