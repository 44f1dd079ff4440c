#include "story/WaitStartMenuFinished.h"

#include "story/BehaviorTreeUIUtility.h"
#include "ui/screens/UIFormStartMenu.h"

namespace Kestrel::BehaviorTree {

using Platform::BehaviorTree::Status;

Status WaitStartMenuFinished::OnUpdate() {
    if (BehaviorTreeUIUtility::HasActiveRuntimeComponent<UI::UIFormStartMenu>()) {
        hasSeenStartMenu = true;
        return Status::Running;
    }
    return !requireSeenBeforeSuccess.Get() || hasSeenStartMenu ? Status::Success : Status::Running;
}

} // namespace Kestrel::BehaviorTree
