#include "story/BehaviorTreeGameStateUtility.h"

#include "core/GameSystem.h"
#include "platform/runtime/Log.h"
#include "ui/UIControlSystem.h"
#include "ui/UISystem.h"

namespace Kestrel::BehaviorTree {

bool BehaviorTreeGameStateUtility::SetGameRunning(bool isStarted, bool failWhenMissing) {
    if (!GameSystem::IsInitialized()) {
        Platform::Log::Warning("行为树切换游戏状态失败：GameSystem 未初始化。");
        return !failWhenMissing;
    }
    if (isStarted)
        GameSystem::StartGame();
    else
        GameSystem::StopGame();
    return true;
}

bool BehaviorTreeGameStateUtility::SetGameLayerVisible(bool isVisible, bool refreshUI, bool failWhenMissing) {
    UI::UIControlSystem* layers = UI::UISystem::IsInitialized() ? UI::UISystem::CS() : nullptr;
    if (!layers) {
        Platform::Log::Warning("行为树切换游戏 UI 层失败：UISystem 或 UIControlSystem 未初始化。");
        return !failWhenMissing;
    }
    layers->SetLayerGame(isVisible);
    // While the story has the screen, a tap must not reach the room under its screens.
    layers->HoldRoomInput(!isVisible);
    if (refreshUI)
        UI::UISystem::Refresh();
    return true;
}

void BehaviorTreeGameStateUtility::ClearUIEvents() {
    if (UI::UISystem::IsInitialized())
        UI::UISystem::ClearEventSelect();
}

} // namespace Kestrel::BehaviorTree
