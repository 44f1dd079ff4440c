#include "level/InteractionEffect.h"

#include "data/GameSettings.h"
#include "level/UIInteractionHighlight.h"

#include <algorithm>

namespace Kestrel {
namespace {

// Under high contrast an outline is twice as wide and of a full, light yellow, so that it stands
// out from the dark room and from the pale things in it alike.
constexpr float contrastOutlineScale = 2;
constexpr Platform::Color contrastOutlineColor(1, 0.86f, 0.12f, 1);

} // namespace

void InteractionEffect::Register() {
    Platform::DrawEffect::Register(shader,
                                   {{{UIInteractionHighlight::OutlineEnabledId, 0.f},
                                     {UIInteractionHighlight::HighlightEnabledId, 0.f},
                                     {"_OutlineWidth", 6.f},
                                     {"_HighlightAmount", 0.25f}},
                                    {{"_OutlineColor", Platform::Color(1, 0.92f, 0.55f, 1)}}},
                                   std::make_shared<InteractionEffect>());
}

Platform::SpriteDecoration InteractionEffect::Decoration(const Platform::Material& material) const {
    Platform::SpriteDecoration decoration;
    decoration.outline = material.GetFloat(UIInteractionHighlight::OutlineEnabledId) > 0.5f;
    decoration.outlineWidth = material.GetFloat("_OutlineWidth");
    decoration.outlineColor = material.GetColor("_OutlineColor");
    if (GameSettings::Current().highContrast) {
        decoration.outlineWidth *= contrastOutlineScale;
        decoration.outlineColor = contrastOutlineColor.WithAlpha(decoration.outlineColor.a);
    }
    decoration.glow = material.GetFloat(UIInteractionHighlight::HighlightEnabledId) > 0.5f;
    decoration.glowAmount = std::clamp(material.GetFloat("_HighlightAmount"), 0.f, 1.f);
    return decoration;
}

} // namespace Kestrel
