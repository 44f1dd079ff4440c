#pragma once

#include "platform/behavior/ActionNode.h"

#include <limits>

namespace Kestrel::BehaviorTree {

// Runs while a plot screen or a tip is on screen, so that a story beat does not break into what
// the player is reading.
class WaitPlotsAndTipsClosed final : public Platform::BehaviorTree::ActionNode {
public:
    // What it waits for changes only in frames, which run anyway around such a change.
    double WakeTime() const override { return std::numeric_limits<double>::infinity(); }

protected:
    Platform::BehaviorTree::Status OnUpdate() override;
};

} // namespace Kestrel::BehaviorTree
