#include "platform/behavior/BehaviorTreeOwner.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

#include <algorithm>
#include <limits>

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

double BehaviorTreeOwner::SecondsUntilDue() const {
    const bool ticks = live_ && tickEnabled && live_->LastStatus() != Status::Success &&
                       live_->LastStatus() != Status::Failure;
    return ticks ? std::max(0.0, live_->WakeTime() - Time::UnscaledTime())
                 : std::numeric_limits<double>::infinity();
}

FrameNeed BehaviorTreeOwner::FramesNeeded() const {
    return SecondsUntilDue() > 0 ? FrameNeed::None : FrameNeed::EveryFrame;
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
