#pragma once

namespace Kestrel::BehaviorTree {

// What the story nodes do to the game's started flag, its game layers and the UI's pending
// choices. Each answers false only when its system is missing and the caller asked to fail then.
class BehaviorTreeGameStateUtility {
public:
    // Starts or stops the game; without a game system, warns and answers !failWhenMissing.
    static bool SetGameRunning(bool isStarted, bool failWhenMissing);
    // Shows or hides the four game layers, then refreshes the UI when asked; without a UI system
    // or its layer canvas, warns and answers !failWhenMissing.
    static bool SetGameLayerVisible(bool isVisible, bool refreshUI, bool failWhenMissing);
    // Drops the close and select callbacks of a pending modal choice.
    static void ClearUIEvents();
};

} // namespace Kestrel::BehaviorTree
