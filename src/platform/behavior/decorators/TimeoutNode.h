#pragma once

#include "platform/behavior/DecoratorNode.h"
#include "platform/behavior/Milliseconds.h"

#include <algorithm>

namespace Platform::BehaviorTree {

// Fails, aborting its child, when the child is still running `msec` milliseconds of unscaled time
// after the node started; otherwise answers as the child does.
class TimeoutNode final : public DecoratorNode {
public:
    void Fields(FieldVisitor& v) override { v.Field("msec", msec_); }
    std::string SetupProblem() const override { return DurationProblem("msec", msec_); }
    double WakeTime() const override { return std::min(deadline_, Node::WakeTime()); }

protected:
    void OnStart() override { deadline_ = Now() + Seconds(msec_); }
    Status OnUpdate() override {
        if (Child().IsRunning() && Now() >= deadline_)
            return Status::Failure;
        return Child().Tick();
    }

private:
    Shared<int> msec_{Required};
    double deadline_ = 0;
};

} // namespace Platform::BehaviorTree
