#include "platform/ui/Shadow.h"

#include "platform/ui/ListPool.h"
#include "platform/ui/VertexHelper.h"

#include <algorithm>

namespace Platform {

void Shadow::SetEffectColor(const Color& color) {
    if (effectColor_ == color)
        return;
    effectColor_ = color;
    MarkGraphicDirty();
}

void Shadow::SetEffectDistance(Vector2 distance) {
    distance.x = std::clamp(distance.x, -maxEffectDistance, maxEffectDistance);
    distance.y = std::clamp(distance.y, -maxEffectDistance, maxEffectDistance);
    if (effectDistance_ == distance)
        return;
    effectDistance_ = distance;
    MarkGraphicDirty();
}

void Shadow::SetUseGraphicAlpha(bool use) {
    if (useGraphicAlpha_ == use)
        return;
    useGraphicAlpha_ = use;
    MarkGraphicDirty();
}

void Shadow::ApplyShadow(std::vector<UIVertex>& verts, Color32 color, int start, int end, float x,
                         float y) const {
    const std::size_t needed = verts.size() + static_cast<std::size_t>(end - start);
    if (verts.capacity() < needed)
        verts.reserve(needed);
    for (int i = start; i < end; ++i) {
        UIVertex vertex = verts[i];
        verts.push_back(vertex);
        vertex.position.x += x;
        vertex.position.y += y;
        Color32 shade = color;
        if (useGraphicAlpha_)
            shade.a = static_cast<std::uint8_t>(shade.a * verts[i].color.a / 255);
        vertex.color = shade;
        verts[i] = vertex;
    }
}

void Shadow::ModifyMesh(VertexHelper& vh) {
    if (!IsActive())
        return;
    std::vector<UIVertex> stream = ListPool<UIVertex>::Get();
    vh.GetUIVertexStream(stream);
    ApplyShadow(stream, Color32::FromColor(effectColor_), 0, static_cast<int>(stream.size()),
                effectDistance_.x, effectDistance_.y);
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
    ListPool<UIVertex>::Release(std::move(stream));
}

} // namespace Platform
