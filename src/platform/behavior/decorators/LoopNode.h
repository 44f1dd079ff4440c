#pragma once

#include "platform/behavior/DecoratorNode.h"
#include "platform/behavior/Shared.h"

#include <string_view>

namespace Platform::BehaviorTree {

// Starts its child again, in the same tick, each time it answers the repeating result, up to a
// count (-1: without end); the other result ends the loop with it. Repeat repeats on success,
// `num_cycles` times, and then succeeds; RetryUntilSuccessful repeats on failure, `num_attempts`
// times, and then fails.
class LoopNode final : public DecoratorNode {
public:
    enum class RepeatOn { Success, Failure };

    explicit LoopNode(RepeatOn repeatOn) : repeatOn_(repeatOn) {}

    void Fields(FieldVisitor& v) override { v.Field(CountName(), count_); }
    std::string SetupProblem() const override;

protected:
    void OnStart() override { done_ = 0; }
    Status OnUpdate() override;

private:
    // Why a count is not one; empty when it is.
    std::string CountProblem(int count) const;
    std::string_view CountName() const {
        return repeatOn_ == RepeatOn::Success ? "num_cycles" : "num_attempts";
    }

    RepeatOn repeatOn_;
    Shared<int> count_{Required};
    int done_ = 0;
};

} // namespace Platform::BehaviorTree
