#pragma once

#include "platform/math/Color.h"
#include "platform/ui/Shadow.h"

namespace Kestrel {

// A soft drop shadow and an outer glow for any UI graphic, made of shifted,
// recoloured copies of its mesh: blur steps along the shadow offset first, then rings
// of glow copies in evenly spaced directions, outermost first. The graphic's own
// geometry stays last, drawn above every copy.
class UIShadowGlowEffect : public Platform::Shadow {
public:
    static constexpr float MaxRadius = 600.0f;
    static constexpr int MinDirections = 4;
    static constexpr int MaxDirections = 32;
    static constexpr int MinSteps = 1;
    static constexpr int MaxSteps = 8;

    // Setters clamp to the field's range; only a real change marks the graphic's mesh dirty.
    bool shadowEnabled() const { return m_ShadowEnabled; }
    void SetShadowEnabled(bool value);
    float shadowOpacity() const { return m_ShadowOpacity; }
    void SetShadowOpacity(float value);
    int shadowBlurSteps() const { return m_ShadowBlurSteps; }
    void SetShadowBlurSteps(int value);
    float shadowFalloff() const { return m_ShadowFalloff; }
    void SetShadowFalloff(float value);
    bool glowEnabled() const { return m_GlowEnabled; }
    void SetGlowEnabled(bool value);
    const Platform::Color& glowColor() const { return m_GlowColor; }
    void SetGlowColor(const Platform::Color& value);
    float glowRadius() const { return m_GlowRadius; }
    void SetGlowRadius(float value);
    int glowRings() const { return m_GlowRings; }
    void SetGlowRings(int value);
    int glowDirections() const { return m_GlowDirections; }
    void SetGlowDirections(int value);
    float glowFalloff() const { return m_GlowFalloff; }
    void SetGlowFalloff(float value);
    float glowOpacity() const { return m_GlowOpacity; }
    void SetGlowOpacity(float value);
    bool normalizeGlowAlpha() const { return m_NormalizeGlowAlpha; }
    void SetNormalizeGlowAlpha(bool value);

    void ModifyMesh(Platform::VertexHelper& vh) override;

    void Fields(Platform::FieldVisitor& v);

    // The colour with its alpha multiplied by max(0, alphaScale), clamped, in 8 bits.
    static Platform::Color32 WithScaledAlpha(const Platform::Color& color, float alphaScale);

private:
    bool ShadowPassRuns() const;
    bool GlowPassRuns() const;
    void SetFloat(float& field, float value, float min, float max);
    void SetInt(int& field, int value, int min, int max);
    void SetBool(bool& field, bool value);

    bool m_ShadowEnabled = true;
    float m_ShadowOpacity = 1.0f;
    int m_ShadowBlurSteps = 1;
    float m_ShadowFalloff = 1.5f;
    bool m_GlowEnabled = false;
    Platform::Color m_GlowColor{1, 1, 1, 0.6f};
    float m_GlowRadius = 8.0f;
    int m_GlowRings = 3;
    int m_GlowDirections = 12;
    float m_GlowFalloff = 1.5f;
    float m_GlowOpacity = 1.0f;
    bool m_NormalizeGlowAlpha = true;
};

} // namespace Kestrel
