#pragma once

#include "platform/behavior/DecoratorNode.h"

namespace Platform::BehaviorTree {

// A use of another tree of the file: its one child is that tree's root, which reads the
// subtree's own blackboard.
class SubTreeNode final : public DecoratorNode {
protected:
    Status OnUpdate() override { return Child().Tick(); }
};

} // namespace Platform::BehaviorTree
