#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/content/Material.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/render/DrawList.h"
#include "platform/runtime/Component.h"
#include "platform/ui/VertexHelper.h"

#include <memory>
#include <optional>

namespace Platform {

class RectTransform;

// Something drawn on a canvas: a mesh in its rectangle's local space, a colour, a
// material, and whether it takes pointer events (a raycast target).
class Graphic : public Component {
public:
    Platform::Color color = Platform::Color::White();
    // nullptr draws with the default UI shader. Shared with every graphic of the same asset:
    // copy it (Material::Copy) before changing its properties.
    std::shared_ptr<Material> material;
    bool raycastTarget = true;

    RectTransform* rectTransform() const;

    void Fields(FieldVisitor& v) {
        v.Field("color", color);
        v.Field("material", material);
        v.Field("raycastTarget", raycastTarget);
    }

    // Asks for a mesh rebuild before the next drawing.
    void SetVerticesDirty() { verticesDirty_ = true; }
    bool IsVerticesDirty() const { return verticesDirty_; }

    // Fades the tint, a multiplier over `color` that buttons use for their states.
    void CrossFadeColor(const Platform::Color& target, float duration, bool ignoreTimeScale);
    Platform::Color CurrentTint() const;
    // The scale the graphic and everything under it are drawn at, about its rectangle's centre: a
    // held button's look. Pointer events keep the laid-out rectangle, so that the press that
    // shrinks it still ends inside it.
    void SetPressedScale(float scale) { pressedScale_ = scale; }
    float PressedScale() const { return pressedScale_; }

    // The mesh in local space; rebuilt (then handed to the mesh effects) when dirty, when
    // the rectangle or colour changed, or when a derived graphic's inputs changed.
    const VertexHelper& Mesh();
    virtual TextureRef MainTexture() const { return {}; }

    // The part of its local space that can be seen this frame: the screen, cut by the viewports
    // above it. Set before each drawing; a graphic may leave out of its mesh what lies outside.
    void SetVisibleArea(const Rect& area) { visibleArea_ = area; }
    const std::optional<Rect>& VisibleArea() const { return visibleArea_; }

    // The size a layout would give it, below 0 for none.
    virtual float PreferredWidth() { return -1; }
    virtual float PreferredHeight() { return -1; }

protected:
    void OnEnable() override { SetVerticesDirty(); }
    void OnDisable() override { SetVerticesDirty(); }

    // Fills the mesh for `rect` (local space); the base draws the rectangle in `color`.
    virtual void OnPopulateMesh(VertexHelper& vh, const Rect& rect);
    // Whether inputs of a derived graphic changed since the last call.
    virtual bool MeshInputsChanged() { return false; }

    // The rectangle's four corners with uv from `uv` (x, y = lower-left; width, height span).
    static void AddQuad(VertexHelper& vh, const Rect& position, const Rect& uv, Color32 color);

private:
    VertexHelper mesh_;
    std::optional<Rect> visibleArea_;
    bool verticesDirty_ = true;
    bool built_ = false;
    Rect builtRect_;
    Platform::Color builtColor_;

    Platform::Color tintFrom_ = Platform::Color::White();
    Platform::Color tintTo_ = Platform::Color::White();
    double tintStart_ = 0;
    float tintDuration_ = 0;
    bool tintUnscaled_ = true;
    float pressedScale_ = 1;
};

} // namespace Platform
