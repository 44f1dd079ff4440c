#pragma once

#include "platform/content/Material.h"
#include "platform/math/Color.h"
#include "platform/render/DrawList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// What an effect draws in place of a command's triangles: solid rectangles in one colour, then
// triangles with colours of their own (soft edges, say). Between `openBottom` and `openTop` (UI
// space) it may leave its rectangle to be seen; elsewhere, when its colour is opaque, it covers
// the rectangle wholly, so that nothing drawn there before it shows.
struct EffectShape {
    Color color;
    std::vector<ScreenRect> solids;
    float openBottom = 0, openTop = 0;
    std::vector<Vertex> vertices; // UI space
    std::vector<std::uint32_t> indices;

    bool Visible() const { return color.a > 0; }
    void Clear() {
        solids.clear();
        vertices.clear();
        indices.clear();
        openBottom = openTop = 0;
    }
};

// What an effect draws with a command's sprite: the sprite's shape grown by `outlineWidth` (UI
// units) in `outlineColor` behind it, and its silhouette in white at `glowAmount` (0–1) over it.
struct SpriteDecoration {
    bool outline = false;
    float outlineWidth = 0;
    Color outlineColor;
    bool glow = false;
    float glowAmount = 0;
};

// The drawing of a shader that an application adds to the renderer: registered under the
// shader's name, it is asked how to draw each command whose material names that shader. The
// renderer draws the default UI shader (texture × vertex colour) itself.
class DrawEffect {
public:
    virtual ~DrawEffect() = default;

    // Registers the shader's properties with Material and its drawing with the renderer; a name
    // registered again takes the new ones. Main thread, before content is read or drawn.
    static void Register(const std::string& shader, ShaderProperties properties,
                         std::shared_ptr<const DrawEffect> effect);
    // The effect of the material's shader; nullptr for none or the default UI shader.
    static const DrawEffect* Of(const Material* material);

    // Whether the effect draws a shape (Shape) in place of the command's triangles.
    virtual bool DrawsShape() const { return false; }
    // The shape over the command's rectangle; `tint` is the graphic's colour (its first vertex's).
    // Reuses the storage of `shape`.
    virtual void Shape(const Material& material, const ScreenRect& rect, const Color& tint,
                       EffectShape& shape) const;
    // What is drawn with the command's sprite, when it draws one.
    virtual SpriteDecoration Decoration(const Material& material) const;
};

} // namespace Platform
