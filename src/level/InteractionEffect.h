#pragma once

#include "platform/render/DrawEffect.h"

namespace Kestrel {

// The room objects' shader "Kestrel/Interaction": the sprite with an outline around its shape
// (`_OutlineEnabled`, `_OutlineWidth`, `_OutlineColor`) and a brightening (`_HighlightEnabled`,
// `_HighlightAmount`), which UIInteractionHighlight switches. The player's high contrast setting
// makes the outline stronger.
class InteractionEffect : public Platform::DrawEffect {
public:
    static constexpr const char* shader = "Kestrel/Interaction";

    // Registers the shader with its properties and this drawing.
    static void Register();

    Platform::SpriteDecoration Decoration(const Platform::Material& material) const override;
};

} // namespace Kestrel
