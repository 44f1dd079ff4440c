#pragma once

#include "platform/behavior/ControlNode.h"
#include "platform/behavior/Shared.h"

#include <optional>
#include <vector>

namespace Platform::BehaviorTree {

// Ticks every child that has not finished yet, each tick. Succeeds once `success_count` children
// succeeded and fails once `failure_count` failed or success can no longer be reached; the
// children still running are then aborted. A negative count counts from the number of
// children: -1 is all of them.
class ParallelNode final : public ControlNode {
public:
    void Fields(FieldVisitor& v) override {
        v.Field("success_count", successCount_);
        v.Field("failure_count", failureCount_);
    }
    std::string SetupProblem() const override;

protected:
    void OnStart() override;
    Status OnUpdate() override;

private:
    // A count as a number of children, or nothing when it is out of range for this node.
    std::optional<int> Threshold(int count) const;
    // Why a count is out of range; empty when it is not.
    std::string CountProblem(std::string_view name, int count) const;

    Shared<int> successCount_{-1};
    Shared<int> failureCount_{1};
    std::vector<Status> results_;
    int successes_ = 0;
    int failures_ = 0;
};

} // namespace Platform::BehaviorTree
