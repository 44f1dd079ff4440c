#include "platform/behavior/decorators/LoopNode.h"

#include "platform/runtime/Log.h"

namespace Platform::BehaviorTree {

std::string LoopNode::CountProblem(int count) const {
    if (count >= -1)
        return {};
    return std::string(CountName()) + " " + std::to_string(count) +
           " is not a count: use 0 or more, or -1 for without end";
}

std::string LoopNode::SetupProblem() const {
    return count_.IsBound() ? std::string() : CountProblem(count_.Get());
}

Status LoopNode::OnUpdate() {
    const Status repeating = repeatOn_ == RepeatOn::Success ? Status::Success : Status::Failure;
    const int count = count_.Get();
    if (count < -1) {
        Log::Warning("behaviour tree: " + Describe() + " fails: " + CountProblem(count));
        return Status::Failure;
    }
    for (;;) {
        if (count != -1 && done_ >= count)
            return repeating;
        const Status status = Child().Tick();
        if (status != repeating)
            return status;
        ++done_;
        if (count != -1 && done_ >= count)
            return repeating;
        if (!TakeLoopCycle())
            return Status::Running;
    }
}

} // namespace Platform::BehaviorTree
