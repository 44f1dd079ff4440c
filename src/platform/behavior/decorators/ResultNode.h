#pragma once

#include "platform/behavior/DecoratorNode.h"

namespace Platform::BehaviorTree {

// Answers running while its child runs and maps the child's success and failure to results of its
// own: Inverter swaps them, ForceSuccess and ForceFailure answer one of them always.
class ResultNode final : public DecoratorNode {
public:
    ResultNode(Status onSuccess, Status onFailure) : onSuccess_(onSuccess), onFailure_(onFailure) {}

protected:
    Status OnUpdate() override {
        const Status status = Child().Tick();
        if (status == Status::Running)
            return status;
        return status == Status::Success ? onSuccess_ : onFailure_;
    }

private:
    Status onSuccess_;
    Status onFailure_;
};

} // namespace Platform::BehaviorTree
