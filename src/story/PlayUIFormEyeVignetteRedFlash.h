#pragma once

#include "story/PlayUIFormEffectNode.h"

namespace Kestrel::BehaviorTree {

// Flashes the screen red on the eye vignette and runs until the flash has faded.
class PlayUIFormEyeVignetteRedFlash final : public PlayUIFormEffectNode {
public:
    // Seconds and peak alpha; below 0 the vignette's own.
    Platform::BehaviorTree::Shared<float> duration{-1.0f};
    Platform::BehaviorTree::Shared<float> maxAlpha{-1.0f};

    PlayUIFormEyeVignetteRedFlash()
        : PlayUIFormEffectNode("PlayUIFormEyeVignetteRedFlash", "UIFormEyeVignette") {}

    void Fields(Platform::FieldVisitor& v) override;

protected:
    UI::UIFormFloat* PlayEffect(std::function<void()> onComplete) override;
};

} // namespace Kestrel::BehaviorTree
