#include "ui/screens/EyeLidEffect.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Kestrel::UI {
namespace {

using Platform::Color;
using Platform::ScreenRect;

float Smoothstep(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

float Lattice(int cell, int seed) {
    std::uint32_t h =
        static_cast<std::uint32_t>(cell) * 374761393u + static_cast<std::uint32_t>(seed) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFF) / 32767.5f - 1;
}

// Smooth value noise in −1..1; fixed, so the same open amount always draws the same edge.
float Noise(float position, int seed) {
    const float cell = std::floor(position);
    const float t = Smoothstep(position - cell);
    const int i = static_cast<int>(cell);
    return Lattice(i, seed) + (Lattice(i + 1, seed) - Lattice(i, seed)) * t;
}

struct EyeShape {
    float open, maxOpening, flatOpening, curveStart, curvePower, edgePower, softness, noiseStrength,
        noiseScale;

    // Half the opening at the horizontal position s (0 in the middle, 1 at either side), as a
    // share of the height.
    float HalfOpening(float s) const {
        float profile = 1;
        if (s > curveStart) {
            const float t = (s - curveStart) / std::max(1 - curveStart, 1e-4f);
            profile = std::pow(std::max(0.f, 1 - std::pow(t, edgePower)), curvePower);
        }
        return open * (flatOpening + (maxOpening - flatOpening) * profile);
    }
};

} // namespace

void EyeLidEffect::Register() {
    Platform::DrawEffect::Register(shader,
                                   {{{"_OpenAmount", 0.f},
                                     {"_MaxOpening", 0.48f},
                                     {"_FlatOpening", 0.035f},
                                     {"_CurveStart", 0.15f},
                                     {"_CurvePower", 0.75f},
                                     {"_EdgePower", 1.6f},
                                     {"_Softness", 0.08f},
                                     {"_NoiseStrength", 0.018f},
                                     {"_NoiseScale", 26.f},
                                     {"_FinalFadeStart", 0.86f}},
                                    {{"_Color", Color::Black()}}},
                                   std::make_shared<EyeLidEffect>());
}

void EyeLidEffect::Shape(const Platform::Material& material, const ScreenRect& rect, const Color& tint,
                         Platform::EffectShape& lids) const {
    lids.Clear();
    const EyeShape shape{std::clamp(material.GetFloat("_OpenAmount"), 0.f, 1.f),
                         material.GetFloat("_MaxOpening"),
                         material.GetFloat("_FlatOpening"),
                         std::clamp(material.GetFloat("_CurveStart"), 0.f, 1.f),
                         std::max(material.GetFloat("_CurvePower"), 0.01f),
                         std::max(material.GetFloat("_EdgePower"), 0.01f),
                         std::max(material.GetFloat("_Softness"), 0.f),
                         material.GetFloat("_NoiseStrength"),
                         std::max(material.GetFloat("_NoiseScale"), 0.f)};
    const float fadeStart = material.GetFloat("_FinalFadeStart");
    float fade = 1;
    if (shape.open > fadeStart)
        fade = fadeStart < 1 ? 1 - Smoothstep((shape.open - fadeStart) / (1 - fadeStart)) : 0;
    const Color lid = material.GetColor("_Color");
    lids.color = Color(lid.r * tint.r, lid.g * tint.g, lid.b * tint.b, lid.a * tint.a * fade);
    if (rect.width <= 0 || rect.height <= 0)
        lids.color.a = 0;
    if (!lids.Visible())
        return;

    const float middle = rect.y + rect.height / 2;
    const float top = rect.y + rect.height;
    const float band = shape.softness * rect.height;
    // The noise scales with the local opening: closed lids meet without gaps, and the narrow
    // corners stay calm while the wide middle ripples by the full strength when fully open.
    const float noisePerOpening = shape.noiseStrength * rect.height / std::max(shape.maxOpening, 1e-3f);
    // The upper lid's solid part first, then the lower one's.
    lids.solids.resize(2);
    std::array<float, columns + 1> reaches{};
    for (const float direction : {1.f, -1.f}) {
        const int seed = direction > 0 ? 11 : 29;
        float furthest = 0;
        for (int column = 0; column <= columns; ++column) {
            const float share = static_cast<float>(column) / columns;
            const float opening = shape.HalfOpening(std::abs(2 * share - 1));
            const float noise = noisePerOpening * opening * Noise(share * shape.noiseScale, seed);
            reaches[column] = std::clamp(opening * rect.height + noise, 0.f, rect.height / 2);
            furthest = std::max(furthest, reaches[column]);
        }
        const float solidEdge = middle + direction * furthest;
        if (direction > 0) {
            lids.solids[0] = ScreenRect{rect.x, solidEdge, rect.width, top - solidEdge};
            lids.openTop = solidEdge;
        } else {
            lids.solids[1] = ScreenRect{rect.x, rect.y, rect.width, solidEdge - rect.y};
            lids.openBottom = lids.solids[1].y + lids.solids[1].height;
        }

        const auto base = static_cast<std::uint32_t>(lids.vertices.size());
        for (int column = 0; column <= columns; ++column) {
            const float x = rect.x + rect.width * static_cast<float>(column) / columns;
            const float reach = reaches[column];
            const float edge = middle + direction * reach;
            lids.vertices.push_back({x, solidEdge, lids.color, 0, 0});
            // Each lid stops at the middle line, so that a faded overlay never darkens where the lids
            // would overlap; a soft band cut there keeps the alpha it has at the cut.
            for (int row = 0; row <= softRows; ++row) {
                float t = static_cast<float>(row) / softRows;
                if (band * t > reach)
                    t = band > 0 ? reach / band : 0;
                const float y = edge - direction * band * t;
                lids.vertices.push_back(
                    {x, y, lids.color.WithAlpha(lids.color.a * (1 - Smoothstep(t))), 0, 0});
            }
        }
        // All first halves of the cells, then all second halves: the software renderer takes two
        // triangles in a row that make an upright rectangle for a rectangle fill, which rounds
        // to whole pixels and leaves gaps between the narrow columns.
        constexpr std::uint32_t rowsPerColumn = softRows + 2;
        for (const int half : {0, 1})
            for (std::uint32_t column = 0; column < columns; ++column)
                for (std::uint32_t row = 0; row + 1 < rowsPerColumn; ++row) {
                    const std::uint32_t a = base + column * rowsPerColumn + row;
                    const std::uint32_t b = a + rowsPerColumn;
                    if (half == 0)
                        lids.indices.insert(lids.indices.end(), {a, b, a + 1});
                    else
                        lids.indices.insert(lids.indices.end(), {a + 1, b, b + 1});
                }
    }
}

} // namespace Kestrel::UI
