#pragma once

#include "platform/content/Material.h"
#include "platform/render/DrawList.h"

#include <cstdint>
#include <vector>

namespace Platform {

// The eye-opening shader as a mesh: an upper and a lower lid in `_Color` cover the rectangle
// except an eye-shaped opening around its middle.
//   half opening at x = `_OpenAmount` × (`_FlatOpening` + (`_MaxOpening` − `_FlatOpening`) × profile)
//   of the rectangle's height, where the profile is 1 within `_CurveStart` of the middle (as a share
//   of the half width) and falls to 0 at the sides as (1 − t^`_EdgePower`)^`_CurvePower`;
// the lid edge fades from opaque to clear over `_Softness` of the height into the opening, is
// moved by a smooth noise with `_NoiseScale` bumps across the width (`_NoiseStrength` of the
// height where the eye is open widest, less where it is narrower), and the lids fade out as the
// open amount goes from `_FinalFadeStart` to 1.
// Each lid is a plain rectangle from the picture's edge to the furthest point of its curve, and a
// mesh with per-vertex alpha from there to the soft edge (plain rectangles draw much faster).
struct EyeLids {
    Color color; // the lids' colour, alpha included
    ScreenRect upperSolid, lowerSolid;
    std::vector<Vertex> vertices; // UI space
    std::vector<std::uint32_t> indices;

    bool Visible() const { return color.a > 0; }
};

class EyeLidMesh {
public:
    static constexpr int columns = 128;
    static constexpr int softRows = 6;

    // The lids over the rectangle; `tint` multiplies the lid colour (the graphic's colour and
    // canvas-group alpha). Reuses the storage of `lids`; nothing is visible once the lids faded out.
    static void Build(const Material& material, const ScreenRect& rect, const Color& tint, EyeLids& lids);
};

} // namespace Platform
