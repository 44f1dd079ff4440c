#pragma once

#include "story/PlayUIFormEffectNode.h"

namespace Kestrel::BehaviorTree {

// Opens or closes the player's eyes on the eye screen and runs until the lids have moved.
class PlayUIFormEye final : public PlayUIFormEffectNode {
public:
    // Seconds; below 0 the screen's own duration.
    Platform::BehaviorTree::Shared<float> duration{0.8f};
    // Off: close the eyes; the screen then stays up.
    Platform::BehaviorTree::Shared<bool> playOpen{true};

    PlayUIFormEye() : PlayUIFormEffectNode("PlayUIFormEye", "UIFormEye") {}

    void Fields(Platform::FieldVisitor& v) override;

protected:
    UI::UIFormFloat* PlayEffect(std::function<void()> onComplete) override;
};

} // namespace Kestrel::BehaviorTree
