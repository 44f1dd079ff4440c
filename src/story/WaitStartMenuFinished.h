#pragma once

#include "platform/behavior/ActionNode.h"
#include "platform/behavior/Shared.h"

#include <limits>

namespace Kestrel::BehaviorTree {

// Runs while a start menu is on screen. With requireSeenBeforeSuccess it also waits for a menu
// to appear first, so that a story that starts before the menu does not slip past it.
class WaitStartMenuFinished final : public Platform::BehaviorTree::ActionNode {
public:
    Platform::BehaviorTree::Shared<bool> requireSeenBeforeSuccess{false};

    void Fields(Platform::FieldVisitor& v) override {
        v.Field("requireSeenBeforeSuccess", requireSeenBeforeSuccess);
    }
    // What it waits for changes only in frames, which run anyway around such a change.
    double WakeTime() const override { return std::numeric_limits<double>::infinity(); }

protected:
    Platform::BehaviorTree::Status OnUpdate() override;
    void OnEnd(Platform::BehaviorTree::Ending) override { hasSeenStartMenu = false; }

private:
    bool hasSeenStartMenu = false;
};

} // namespace Kestrel::BehaviorTree
