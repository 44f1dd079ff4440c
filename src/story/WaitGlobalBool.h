#pragma once

#include "platform/behavior/ActionNode.h"
#include "platform/behavior/Shared.h"

#include <limits>
#include <string>

namespace Kestrel::BehaviorTree {

// Runs until a global flag has the value asked for: a story beat that follows what the player
// did, such as taking the key (whose record sets its flag when it enters the bag).
class WaitGlobalBool final : public Platform::BehaviorTree::ActionNode {
public:
    Platform::BehaviorTree::Shared<std::string> flagId{Platform::BehaviorTree::Required};
    Platform::BehaviorTree::Shared<bool> value{true};

    void Fields(Platform::FieldVisitor& v) override {
        v.Field("flagId", flagId);
        v.Field("value", value);
    }
    // What it waits for changes only in frames, which run anyway around such a change.
    double WakeTime() const override { return std::numeric_limits<double>::infinity(); }

protected:
    // A flag never set counts as false. A blank id names no flag: failure, with a warning.
    Platform::BehaviorTree::Status OnUpdate() override;
};

} // namespace Kestrel::BehaviorTree
