#pragma once

#include "platform/math/VectorMath.h"
#include "platform/ui/KeyCode.h"

namespace Platform {

// Keyboard and mouse-button state of the current frame, filled by the event system
// from the host's events before the frame's updates run.
class Input {
public:
    static bool GetKey(KeyCode key);
    // Pressed or released during this frame.
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Buttons 0 (left, or a touch), 1 (right), 2 (middle).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // The pointer in screen pixels, UI space.
    static Vector2 MousePosition();

    // Host side: a new frame forgets the presses and releases of the last one.
    static void BeginFrame();
    static void SetKey(KeyCode key, bool down);
    static void SetMousePosition(Vector2 position);
    // Forgets everything, for a new host.
    static void Reset();
};

} // namespace Platform
