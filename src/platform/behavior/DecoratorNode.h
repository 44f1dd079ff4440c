#pragma once

#include "platform/behavior/Node.h"

namespace Platform::BehaviorTree {

// A node with exactly one child, whose result it changes or whose ticks it governs.
class DecoratorNode : public Node {
protected:
    Node& Child() const { return ChildAt(0); }
};

} // namespace Platform::BehaviorTree
