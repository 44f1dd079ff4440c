#include "platform/ui/Graphic.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/BaseMeshEffect.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Platform {

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

namespace {
double Clock(bool unscaled) {
    return unscaled ? Time::UnscaledTime() : Time::TimeSinceStart();
}
} // namespace

void Graphic::CrossFadeColor(const Platform::Color& target, float duration, bool ignoreTimeScale) {
    tintFrom_ = CurrentTint();
    tintTo_ = target;
    tintUnscaled_ = ignoreTimeScale;
    tintStart_ = Clock(ignoreTimeScale);
    tintDuration_ = std::max(0.0f, duration);
}

Platform::Color Graphic::CurrentTint() const {
    if (tintDuration_ <= 0)
        return tintTo_;
    const double t = (Clock(tintUnscaled_) - tintStart_) / tintDuration_;
    return Platform::Color::Lerp(tintFrom_, tintTo_, static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

const VertexHelper& Graphic::Mesh() {
    const RectTransform* rect = rectTransform();
    const Rect local = rect ? rect->GetRect() : Rect{};
    const bool inputsChanged = MeshInputsChanged();
    if (built_ && !verticesDirty_ && !inputsChanged && local == builtRect_ && color == builtColor_)
        return mesh_;
    mesh_.Clear();
    OnPopulateMesh(mesh_, local);
    if (rect)
        for (BaseMeshEffect* effect : rect->Parts().meshEffects)
            effect->ModifyMesh(mesh_);
    built_ = true;
    verticesDirty_ = false;
    builtRect_ = local;
    builtColor_ = color;
    return mesh_;
}

void Graphic::OnPopulateMesh(VertexHelper& vh, const Rect& rect) {
    AddQuad(vh, rect, Rect{0, 0, 1, 1}, Color32::FromColor(color));
}

void Graphic::AddQuad(VertexHelper& vh, const Rect& position, const Rect& uv, Color32 color32) {
    // Texture rows run downwards, UI space upwards: the bottom edge samples v = 1 - uv.y.
    const float u0 = uv.x, u1 = uv.x + uv.width;
    const float vBottom = 1 - uv.y, vTop = 1 - (uv.y + uv.height);
    const Vector2 min = position.Min(), max = position.Max();
    vh.AddUIVertexQuad({UIVertex{Vector3{min.x, min.y}, color32, Vector2{u0, vBottom}},
                        UIVertex{Vector3{min.x, max.y}, color32, Vector2{u0, vTop}},
                        UIVertex{Vector3{max.x, max.y}, color32, Vector2{u1, vTop}},
                        UIVertex{Vector3{max.x, min.y}, color32, Vector2{u1, vBottom}}});
}

} // namespace Platform
