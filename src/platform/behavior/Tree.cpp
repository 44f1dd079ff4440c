#include "platform/behavior/Tree.h"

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
