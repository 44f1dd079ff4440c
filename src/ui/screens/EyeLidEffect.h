#pragma once

#include "platform/render/DrawEffect.h"

namespace Kestrel::UI {

// The eye-opening shader "Kestrel/EyeOpen": an upper and a lower lid in `_Color` cover the
// rectangle except an eye-shaped opening around its middle.
//   half opening at x = `_OpenAmount` × (`_FlatOpening` + (`_MaxOpening` − `_FlatOpening`) × profile)
//   of the rectangle's height, where the profile is 1 within `_CurveStart` of the middle (as a share
//   of the half width) and falls to 0 at the sides as (1 − t^`_EdgePower`)^`_CurvePower`;
// the lid edge fades from opaque to clear over `_Softness` of the height into the opening, is
// moved by a smooth noise with `_NoiseScale` bumps across the width (`_NoiseStrength` of the
// height where the eye is open widest, less where it is narrower), and the lids fade out as the
// open amount goes from `_FinalFadeStart` to 1.
// Each lid is a plain rectangle from the picture's edge to the furthest point of its curve, and a
// mesh with per-vertex alpha from there to the soft edge (plain rectangles draw much faster).
class EyeLidEffect : public Platform::DrawEffect {
public:
    static constexpr const char* shader = "Kestrel/EyeOpen";
    static constexpr int columns = 128;
    static constexpr int softRows = 6;

    // Registers the shader with its properties and this drawing.
    static void Register();

    bool DrawsShape() const override { return true; }
    // The lids over the rectangle; `tint` multiplies the lid colour (the graphic's colour and
    // canvas-group alpha). Nothing is visible once the lids faded out.
    void Shape(const Platform::Material& material, const Platform::ScreenRect& rect,
               const Platform::Color& tint, Platform::EffectShape& lids) const override;
};

} // namespace Kestrel::UI
