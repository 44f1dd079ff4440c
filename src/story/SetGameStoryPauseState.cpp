#include "story/SetGameStoryPauseState.h"

#include "story/BehaviorTreeGameStateUtility.h"

namespace Kestrel::BehaviorTree {

using Platform::BehaviorTree::Status;

void SetGameStoryPauseState::Fields(Platform::FieldVisitor& v) {
    v.Field("stopGame", stopGame);
    v.Field("hideGameLayer", hideGameLayer);
    v.Field("refreshUI", refreshUI);
    v.Field("clearPendingUIEvents", clearPendingUIEvents);
    v.Field("failWhenGameSystemMissing", failWhenGameSystemMissing);
    v.Field("failWhenUISystemMissing", failWhenUISystemMissing);
}

Status SetGameStoryPauseState::OnUpdate() {
    if (stopGame.Get() &&
        !BehaviorTreeGameStateUtility::SetGameRunning(false, failWhenGameSystemMissing.Get()))
        return Status::Failure;
    if (clearPendingUIEvents.Get())
        BehaviorTreeGameStateUtility::ClearUIEvents();
    if (!hideGameLayer.Get())
        return Status::Success;
    return BehaviorTreeGameStateUtility::SetGameLayerVisible(false, refreshUI.Get(),
                                                             failWhenUISystemMissing.Get())
               ? Status::Success
               : Status::Failure;
}

} // namespace Kestrel::BehaviorTree
