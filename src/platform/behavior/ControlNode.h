#pragma once

#include "platform/behavior/Node.h"

namespace Platform::BehaviorTree {

// A node with one or more children that it ticks in an order of its own.
class ControlNode : public Node {};

} // namespace Platform::BehaviorTree
