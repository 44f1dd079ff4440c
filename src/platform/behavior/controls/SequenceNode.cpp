#include "platform/behavior/controls/SequenceNode.h"

namespace Platform::BehaviorTree {

void SequenceNode::OnStart() {
    if (resume_ != Resume::AtLastChild)
        current_ = 0;
}

Status SequenceNode::OnUpdate() {
    const Status goOn = continue_ == Continue::OnSuccess ? Status::Success : Status::Failure;
    if (resume_ == Resume::FromFirstChild)
        return UpdateReactive();
    while (current_ < ChildCount()) {
        const Status status = ChildAt(current_).Tick();
        if (status == Status::Running)
            return status;
        if (status != goOn) {
            if (resume_ == Resume::AtRunningChild)
                current_ = 0;
            return status;
        }
        ++current_;
    }
    current_ = 0;
    return goOn;
}

Status SequenceNode::UpdateReactive() {
    const Status goOn = continue_ == Continue::OnSuccess ? Status::Success : Status::Failure;
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        const Status status = ChildAt(i).Tick();
        if (status == goOn)
            continue;
        // A child that started running in an earlier tick gives way to an earlier one now.
        if (status == Status::Running)
            for (std::size_t later = i + 1; later < ChildCount(); ++later)
                ChildAt(later).Abort();
        return status;
    }
    return goOn;
}

void SequenceNode::OnEnd(Ending ending) {
    if (ending == Ending::Aborted)
        current_ = 0;
}

} // namespace Platform::BehaviorTree
