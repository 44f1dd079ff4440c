#pragma once

#include "platform/behavior/ActionNode.h"
#include "platform/behavior/Shared.h"

namespace Kestrel::BehaviorTree {

// Pauses the game for a story beat: stops the game clock and hides the game layers; done in one tick.
class SetGameStoryPauseState final : public Platform::BehaviorTree::ActionNode {
public:
    Platform::BehaviorTree::Shared<bool> stopGame{true};
    Platform::BehaviorTree::Shared<bool> hideGameLayer{true};
    Platform::BehaviorTree::Shared<bool> refreshUI{true};
    Platform::BehaviorTree::Shared<bool> clearPendingUIEvents{false};
    Platform::BehaviorTree::Shared<bool> failWhenGameSystemMissing{true};
    Platform::BehaviorTree::Shared<bool> failWhenUISystemMissing{false};

    void Fields(Platform::FieldVisitor& v) override;

protected:
    Platform::BehaviorTree::Status OnUpdate() override;
};

} // namespace Kestrel::BehaviorTree
