#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/math/Color.h"
#include "platform/math/Color32.h"
#include "platform/math/VectorMath.h"
#include "platform/ui/BaseMeshEffect.h"
#include "platform/ui/UIVertex.h"

#include <vector>

namespace Platform {

// A drop shadow: an offset, recoloured copy of the graphic drawn below it.
class Shadow : public BaseMeshEffect {
public:
    // Each component of the distance is kept within ±600 units.
    static constexpr float maxEffectDistance = 600;

    const Color& EffectColor() const { return effectColor_; }
    void SetEffectColor(const Color& color);
    Vector2 EffectDistance() const { return effectDistance_; }
    void SetEffectDistance(Vector2 distance);
    // Whether a copy's alpha is multiplied by the alpha of the vertex it copies.
    bool UseGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool use);

    void ModifyMesh(VertexHelper& vh) override;

    void Fields(FieldVisitor& v) {
        v.Field("effectColor", effectColor_);
        v.Field("effectDistance", effectDistance_);
        v.Field("useGraphicAlpha", useGraphicAlpha_);
    }

protected:
    // Appends every vertex of [start, end) unchanged and turns the original into a copy
    // moved by (x, y) in `color`: copies end up below the geometry they were made from.
    void ApplyShadow(std::vector<UIVertex>& verts, Color32 color, int start, int end, float x, float y) const;

private:
    Color effectColor_{0, 0, 0, 0.5f};
    Vector2 effectDistance_{1, -1};
    bool useGraphicAlpha_ = true;
};

} // namespace Platform
