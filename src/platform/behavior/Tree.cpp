#include "platform/behavior/Tree.h"

#include <limits>

namespace Platform::BehaviorTree {

Tree::Tree() {
    blackboards_.push_back(std::make_unique<Blackboard>());
}

Status Tree::Tick(double now) {
    now_ = now;
    loopCyclesLeft_ = loopCyclesPerTick;
    status_ = root_->Tick();
    return status_;
}

double Tree::WakeTime() const {
    return status_ == Status::Running ? root_->WakeTime() : -std::numeric_limits<double>::infinity();
}

void Tree::Abort() {
    root_->Abort();
    status_ = Status::Idle;
}

bool Tree::TakeLoopCycle() {
    if (loopCyclesLeft_ == 0)
        return false;
    --loopCyclesLeft_;
    return true;
}

} // namespace Platform::BehaviorTree
