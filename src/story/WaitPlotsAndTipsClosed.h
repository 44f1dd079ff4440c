#pragma once

#include "platform/behavior/ActionNode.h"

namespace Kestrel::BehaviorTree {

// Runs while a plot screen or a tip is on screen, so that a story beat does not break into what
// the player is reading.
class WaitPlotsAndTipsClosed final : public Platform::BehaviorTree::ActionNode {
protected:
    Platform::BehaviorTree::Status OnUpdate() override;
};

} // namespace Kestrel::BehaviorTree
