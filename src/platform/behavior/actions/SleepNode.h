#pragma once

#include "platform/behavior/ActionNode.h"
#include "platform/behavior/Milliseconds.h"

namespace Platform::BehaviorTree {

// Runs for `msec` milliseconds of unscaled time, then succeeds.
class SleepNode final : public ActionNode {
public:
    void Fields(FieldVisitor& v) override { v.Field("msec", msec_); }
    std::string SetupProblem() const override { return DurationProblem("msec", msec_); }
    double WakeTime() const override { return due_; }

protected:
    void OnStart() override { due_ = Now() + Seconds(msec_); }
    Status OnUpdate() override { return Now() >= due_ ? Status::Success : Status::Running; }

private:
    Shared<int> msec_{Required};
    double due_ = 0;
};

} // namespace Platform::BehaviorTree
