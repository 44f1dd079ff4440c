#include "story/SetGameStartState.h"

#include "story/BehaviorTreeGameStateUtility.h"

namespace Kestrel::BehaviorTree {

using Platform::BehaviorTree::Status;

void SetGameStartState::Fields(Platform::FieldVisitor& v) {
    v.Field("isStarted", isStarted);
    v.Field("setLayerGame", setLayerGame);
    v.Field("refreshUI", refreshUI);
    v.Field("clearPendingUIEvents", clearPendingUIEvents);
    v.Field("failWhenGameSystemMissing", failWhenGameSystemMissing);
    v.Field("failWhenUISystemMissing", failWhenUISystemMissing);
}

Status SetGameStartState::OnUpdate() {
    const bool started = isStarted.Get();
    if (!BehaviorTreeGameStateUtility::SetGameRunning(started, failWhenGameSystemMissing.Get()))
        return Status::Failure;
    if (clearPendingUIEvents.Get())
        BehaviorTreeGameStateUtility::ClearUIEvents();
    if (!setLayerGame.Get())
        return Status::Success;
    return BehaviorTreeGameStateUtility::SetGameLayerVisible(started, refreshUI.Get(),
                                                             failWhenUISystemMissing.Get())
               ? Status::Success
               : Status::Failure;
}

} // namespace Kestrel::BehaviorTree
