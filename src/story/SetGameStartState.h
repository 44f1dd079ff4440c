#pragma once

#include "platform/behavior/ActionNode.h"
#include "platform/behavior/Shared.h"

namespace Kestrel::BehaviorTree {

// Starts or stops the game and shows or hides the game layers with it; done in one tick.
class SetGameStartState final : public Platform::BehaviorTree::ActionNode {
public:
    Platform::BehaviorTree::Shared<bool> isStarted{true};
    Platform::BehaviorTree::Shared<bool> setLayerGame{true};
    Platform::BehaviorTree::Shared<bool> refreshUI{true};
    Platform::BehaviorTree::Shared<bool> clearPendingUIEvents{false};
    Platform::BehaviorTree::Shared<bool> failWhenGameSystemMissing{true};
    Platform::BehaviorTree::Shared<bool> failWhenUISystemMissing{false};

    void Fields(Platform::FieldVisitor& v) override;

protected:
    Platform::BehaviorTree::Status OnUpdate() override;
};

} // namespace Kestrel::BehaviorTree
