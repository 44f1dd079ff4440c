#pragma once

#include "platform/behavior/Node.h"

namespace Platform::BehaviorTree {

// A leaf that does the work: the game's task nodes derive from it and override OnStart,
// OnUpdate and OnEnd, and list their inputs in Fields.
class ActionNode : public Node {};

} // namespace Platform::BehaviorTree
