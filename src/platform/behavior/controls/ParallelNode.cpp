#include "platform/behavior/controls/ParallelNode.h"

#include "platform/runtime/Log.h"

namespace Platform::BehaviorTree {

std::optional<int> ParallelNode::Threshold(int count) const {
    const int children = static_cast<int>(ChildCount());
    const int threshold = count < 0 ? children + count + 1 : count;
    if (threshold < 1 || threshold > children)
        return std::nullopt;
    return threshold;
}

std::string ParallelNode::CountProblem(std::string_view name, int count) const {
    if (Threshold(count))
        return {};
    const std::string children = std::to_string(ChildCount());
    return std::string(name) + " " + std::to_string(count) + " does not fit the " + children +
           " children: it must come to 1 to " + children + " (a negative count counts back from all of them)";
}

std::string ParallelNode::SetupProblem() const {
    std::string problem;
    if (!successCount_.IsBound())
        problem = CountProblem("success_count", successCount_.Get());
    if (problem.empty() && !failureCount_.IsBound())
        problem = CountProblem("failure_count", failureCount_.Get());
    return problem;
}

void ParallelNode::OnStart() {
    results_.assign(ChildCount(), Status::Idle);
    successes_ = 0;
    failures_ = 0;
}

Status ParallelNode::OnUpdate() {
    const int successCount = successCount_.Get();
    const int failureCount = failureCount_.Get();
    const std::optional<int> needed = Threshold(successCount);
    const std::optional<int> allowed = Threshold(failureCount);
    if (!needed || !allowed) {
        Log::Warning("behaviour tree: " + Describe() + " fails: " +
                     (needed ? CountProblem("failure_count", failureCount)
                             : CountProblem("success_count", successCount)));
        return Status::Failure;
    }
    const int children = static_cast<int>(ChildCount());
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        if (results_[i] != Status::Idle)
            continue;
        const Status status = ChildAt(i).Tick();
        if (status == Status::Running)
            continue;
        results_[i] = status;
        ++(status == Status::Success ? successes_ : failures_);
        if (successes_ >= *needed)
            return Status::Success;
        if (failures_ >= *allowed || children - failures_ < *needed)
            return Status::Failure;
    }
    return Status::Running;
}

} // namespace Platform::BehaviorTree
