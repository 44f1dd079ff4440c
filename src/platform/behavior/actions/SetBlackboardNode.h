#pragma once

#include "platform/behavior/ActionNode.h"
#include "platform/behavior/Shared.h"
#include "platform/behavior/SharedOutput.h"

namespace Platform::BehaviorTree {

// Writes `value` (text, or "{entry}" to copy another entry) into the entry named by `output_key`,
// converted to that entry's kind, and succeeds; fails when the value does not fit the entry.
class SetBlackboardNode final : public ActionNode {
public:
    void Fields(FieldVisitor& v) override {
        v.Field("value", value_);
        v.Field("output_key", output_);
    }
    std::string SetupProblem() const override;

protected:
    Status OnUpdate() override;

private:
    Shared<std::string> value_{Required};
    SharedOutput output_;
};

} // namespace Platform::BehaviorTree
