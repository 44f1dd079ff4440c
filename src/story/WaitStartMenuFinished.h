#pragma once

#include "platform/behavior/ActionNode.h"
#include "platform/behavior/Shared.h"

namespace Kestrel::BehaviorTree {

// Runs while a start menu is on screen. With requireSeenBeforeSuccess it also waits for a menu
// to appear first, so that a story that starts before the menu does not slip past it.
class WaitStartMenuFinished final : public Platform::BehaviorTree::ActionNode {
public:
    Platform::BehaviorTree::Shared<bool> requireSeenBeforeSuccess{false};

    void Fields(Platform::FieldVisitor& v) override {
        v.Field("requireSeenBeforeSuccess", requireSeenBeforeSuccess);
    }

protected:
    Platform::BehaviorTree::Status OnUpdate() override;
    void OnEnd(Platform::BehaviorTree::Ending) override { hasSeenStartMenu = false; }

private:
    bool hasSeenStartMenu = false;
};

} // namespace Kestrel::BehaviorTree
