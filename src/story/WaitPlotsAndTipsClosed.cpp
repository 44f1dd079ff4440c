#include "story/WaitPlotsAndTipsClosed.h"

#include "story/BehaviorTreeUIUtility.h"
#include "ui/UITip.h"
#include "ui/screens/UIFormPlot.h"

namespace Kestrel::BehaviorTree {

using Platform::BehaviorTree::Status;

Status WaitPlotsAndTipsClosed::OnUpdate() {
    const bool reading = BehaviorTreeUIUtility::HasActiveRuntimeComponent<UI::UIFormPlot>() ||
                         BehaviorTreeUIUtility::HasActiveRuntimeComponent<UI::Floating::UITip>();
    return reading ? Status::Running : Status::Success;
}

} // namespace Kestrel::BehaviorTree
