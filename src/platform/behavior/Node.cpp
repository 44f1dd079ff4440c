#include "platform/behavior/Node.h"

#include "platform/behavior/Tree.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace Platform::BehaviorTree {

Status Node::Tick() {
    if (!running_) {
        running_ = true;
        OnStart();
    }
    const Status status = OnUpdate();
    assert(status != Status::Idle && "OnUpdate answers Running, Success or Failure");
    if (status != Status::Running) {
        running_ = false;
        for (auto& child : children_)
            child->Abort();
        OnEnd(status == Status::Success ? Ending::Succeeded : Ending::Failed);
    }
    return status;
}

void Node::Abort() {
    if (!running_)
        return;
    running_ = false;
    for (auto& child : children_)
        child->Abort();
    OnEnd(Ending::Aborted);
}

std::string Node::Describe() const {
    return std::string(typeName_) + " (line " + std::to_string(line_) + ")";
}

double Node::WakeTime() const {
    double wake = std::numeric_limits<double>::infinity();
    bool anyRunning = false;
    for (const auto& child : children_)
        if (child->IsRunning()) {
            anyRunning = true;
            wake = std::min(wake, child->WakeTime());
        }
    return anyRunning ? wake : -std::numeric_limits<double>::infinity();
}

double Node::Now() const {
    return tree_->Now();
}

bool Node::TakeLoopCycle() {
    return tree_->TakeLoopCycle();
}

} // namespace Platform::BehaviorTree
