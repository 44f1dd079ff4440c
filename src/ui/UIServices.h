#pragma once

#include "core/KeptStatic.h"

#include <functional>

namespace Kestrel::UI {

// What the UI asks of the time and audio systems, through hooks that the game's composition
// sets. Unset, the click is silent and no timed close can be scheduled.
class UIServices {
public:
    // Plays the UI click.
    inline static RunState<std::function<void()>> playButtonSound;
    // Calls `action` once after `seconds` of game time; false when no clock took the wait.
    inline static RunState<std::function<bool(std::function<void()> action, float seconds)>> addGameTimeWait;
    // The back key on the bare room (no tip or screen over it).
    inline static RunState<std::function<void()>> bareRoomBack;

    static void PlayButtonSound() {
        if (playButtonSound)
            playButtonSound();
    }
    static void BareRoomBack() {
        if (bareRoomBack)
            bareRoomBack();
    }
    static bool AddGameTimeWait(std::function<void()> action, float seconds) {
        return addGameTimeWait && addGameTimeWait(std::move(action), seconds);
    }
};

} // namespace Kestrel::UI
