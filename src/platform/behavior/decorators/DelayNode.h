#pragma once

#include "platform/behavior/DecoratorNode.h"
#include "platform/behavior/Milliseconds.h"

namespace Platform::BehaviorTree {

// Runs for `delay_msec` milliseconds of unscaled time without ticking its child, then ticks the
// child and answers as it does.
class DelayNode final : public DecoratorNode {
public:
    void Fields(FieldVisitor& v) override { v.Field("delay_msec", delay_); }
    std::string SetupProblem() const override { return DurationProblem("delay_msec", delay_); }
    double WakeTime() const override { return Child().IsRunning() ? Node::WakeTime() : due_; }

protected:
    void OnStart() override { due_ = Now() + Seconds(delay_); }
    Status OnUpdate() override { return Now() < due_ ? Status::Running : Child().Tick(); }

private:
    Shared<int> delay_{Required};
    double due_ = 0;
};

} // namespace Platform::BehaviorTree
