#include "level/UIShadowGlowEffect.h"

#include "platform/ui/ListPool.h"
#include "platform/ui/VertexHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kestrel {

using Platform::Color;
using Platform::Color32;
using Platform::UIVertex;

namespace {
// The host's approximate float equality.
bool Approximately(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < tolerance;
}

bool SameColor(const Color& a, const Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

constexpr float twoPi = 6.2831855f;
} // namespace

void UIShadowGlowEffect::SetFloat(float& field, float value, float min, float max) {
    value = std::clamp(value, min, max);
    if (Approximately(field, value))
        return;
    field = value;
    MarkGraphicDirty();
}

void UIShadowGlowEffect::SetInt(int& field, int value, int min, int max) {
    value = std::clamp(value, min, max);
    if (field == value)
        return;
    field = value;
    MarkGraphicDirty();
}

void UIShadowGlowEffect::SetBool(bool& field, bool value) {
    if (field == value)
        return;
    field = value;
    MarkGraphicDirty();
}

void UIShadowGlowEffect::SetShadowEnabled(bool value) {
    SetBool(m_ShadowEnabled, value);
}
void UIShadowGlowEffect::SetShadowOpacity(float value) {
    SetFloat(m_ShadowOpacity, value, 0, 1);
}
void UIShadowGlowEffect::SetShadowBlurSteps(int value) {
    SetInt(m_ShadowBlurSteps, value, MinSteps, MaxSteps);
}
void UIShadowGlowEffect::SetShadowFalloff(float value) {
    SetFloat(m_ShadowFalloff, value, 0.1f, 4);
}
void UIShadowGlowEffect::SetGlowEnabled(bool value) {
    SetBool(m_GlowEnabled, value);
}
void UIShadowGlowEffect::SetGlowColor(const Color& value) {
    if (SameColor(m_GlowColor, value))
        return;
    m_GlowColor = value;
    MarkGraphicDirty();
}
void UIShadowGlowEffect::SetGlowRadius(float value) {
    SetFloat(m_GlowRadius, value, 0, MaxRadius);
}
void UIShadowGlowEffect::SetGlowRings(int value) {
    SetInt(m_GlowRings, value, MinSteps, MaxSteps);
}
void UIShadowGlowEffect::SetGlowDirections(int value) {
    SetInt(m_GlowDirections, value, MinDirections, MaxDirections);
}
void UIShadowGlowEffect::SetGlowFalloff(float value) {
    SetFloat(m_GlowFalloff, value, 0.1f, 4);
}
void UIShadowGlowEffect::SetGlowOpacity(float value) {
    SetFloat(m_GlowOpacity, value, 0, 1);
}
void UIShadowGlowEffect::SetNormalizeGlowAlpha(bool value) {
    SetBool(m_NormalizeGlowAlpha, value);
}

void UIShadowGlowEffect::Fields(Platform::FieldVisitor& v) {
    Shadow::Fields(v);
    v.Field("m_ShadowEnabled", m_ShadowEnabled);
    v.Field("m_ShadowOpacity", m_ShadowOpacity);
    v.Field("m_ShadowBlurSteps", m_ShadowBlurSteps);
    v.Field("m_ShadowFalloff", m_ShadowFalloff);
    v.Field("m_GlowEnabled", m_GlowEnabled);
    v.Field("m_GlowColor", m_GlowColor);
    v.Field("m_GlowRadius", m_GlowRadius);
    v.Field("m_GlowRings", m_GlowRings);
    v.Field("m_GlowDirections", m_GlowDirections);
    v.Field("m_GlowFalloff", m_GlowFalloff);
    v.Field("m_GlowOpacity", m_GlowOpacity);
    v.Field("m_NormalizeGlowAlpha", m_NormalizeGlowAlpha);
}

Color32 UIShadowGlowEffect::WithScaledAlpha(const Color& color, float alphaScale) {
    return Color32::FromColor(color.WithAlpha(std::clamp(color.a * std::max(0.0f, alphaScale), 0.0f, 1.0f)));
}

bool UIShadowGlowEffect::ShadowPassRuns() const {
    return m_ShadowEnabled && m_ShadowOpacity > 0 && EffectColor().a > 0;
}

bool UIShadowGlowEffect::GlowPassRuns() const {
    return m_GlowEnabled && m_GlowOpacity > 0 && m_GlowRadius > 0 && m_GlowColor.a > 0;
}

void UIShadowGlowEffect::ModifyMesh(Platform::VertexHelper& vh) {
    if (!IsActive())
        return;
    std::vector<UIVertex> verts = Platform::ListPool<UIVertex>::Get();
    vh.GetUIVertexStream(verts);
    if (verts.empty()) {
        Platform::ListPool<UIVertex>::Release(std::move(verts));
        return;
    }
    const int steps = std::clamp(m_ShadowBlurSteps, MinSteps, MaxSteps);
    const int rings = std::clamp(m_GlowRings, MinSteps, MaxSteps);
    const int directions = std::clamp(m_GlowDirections, MinDirections, MaxDirections);
    const bool shadow = ShadowPassRuns();
    const bool glow = GlowPassRuns();
    const std::size_t copies = (shadow ? steps : 0) + (glow ? rings * directions : 0);
    const std::size_t count = verts.size();
    verts.reserve(count * (copies + 1));

    int start = 0;
    int end = static_cast<int>(count);
    const auto copy = [&](Color32 color, float x, float y) {
        ApplyShadow(verts, color, start, end, x, y);
        start = end;
        end = static_cast<int>(verts.size());
    };

    if (shadow) {
        const float n = static_cast<float>(steps);
        for (int i = 0; i < steps; ++i) {
            const float factor = (n - i) / n;
            const float alpha = m_ShadowOpacity * std::pow((i + 1) / n, m_ShadowFalloff) / std::sqrt(n);
            copy(WithScaledAlpha(EffectColor(), alpha), EffectDistance().x * factor,
                 EffectDistance().y * factor);
        }
    }
    if (glow) {
        const float r = static_cast<float>(rings);
        const float normaliser = m_NormalizeGlowAlpha ? std::sqrt(static_cast<float>(directions)) : 1.0f;
        for (int ring = rings; ring >= 1; --ring) {
            const float radius = m_GlowRadius * ring / r;
            const float alpha = m_GlowOpacity * std::pow((r - ring + 1) / r, m_GlowFalloff) / normaliser;
            const Color32 color = WithScaledAlpha(m_GlowColor, alpha);
            for (int j = 0; j < directions; ++j) {
                const float angle = j * twoPi / directions;
                copy(color, radius * std::cos(angle), radius * std::sin(angle));
            }
        }
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(verts);
    Platform::ListPool<UIVertex>::Release(std::move(verts));
}

} // namespace Kestrel
