#pragma once

#include "platform/behavior/NodeRegistry.h"

#include <vector>

namespace Platform::BehaviorTree {

// The control nodes, decorators and actions that trees written for BehaviorTree.CPP 4 may use,
// under the names and inputs that library gives them. SubTree is built by the tree builder.
std::vector<NodeType> BuiltInNodeTypes();

} // namespace Platform::BehaviorTree
