#include "platform/behavior/BehaviorTreeOwner.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

namespace Platform::BehaviorTree {

void BehaviorTreeOwner::Start() {
    if (!tree) {
        Log::Warning("BehaviorTreeOwner has no tree to run", this);
        return;
    }
    live_ = tree->Instantiate();
}

void BehaviorTreeOwner::Update() {
    if (!live_ || !tickEnabled)
        return;
    const Status last = live_->LastStatus();
    if (last == Status::Success || last == Status::Failure)
        return;
    ticking_ = true;
    live_->Tick(Time::UnscaledTime());
    ticking_ = false;
    if (abortAfterTick_) {
        abortAfterTick_ = false;
        live_->Abort();
    }
}

void BehaviorTreeOwner::OnDisable() {
    if (!live_)
        return;
    if (ticking_)
        abortAfterTick_ = true;
    else
        live_->Abort();
}

} // namespace Platform::BehaviorTree
