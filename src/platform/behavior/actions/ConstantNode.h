#pragma once

#include "platform/behavior/ActionNode.h"

namespace Platform::BehaviorTree {

// Answers the same result at once: AlwaysSuccess and AlwaysFailure.
class ConstantNode final : public ActionNode {
public:
    explicit ConstantNode(Status result) : result_(result) {}

protected:
    Status OnUpdate() override { return result_; }

private:
    Status result_;
};

} // namespace Platform::BehaviorTree
