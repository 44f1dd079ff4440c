#pragma once

#include "platform/render/DrawList.h"

namespace Platform {

// The screen the canvases cover, in pixels, and the safe area inside it (a setting:
// notches and rounded corners are the device's; by default the whole screen).
class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
    static ScreenRect SafeArea();
    static void SetSafeArea(const ScreenRect& area);
    // Forgets any safe area set, so that it follows the screen size again.
    static void ResetSafeArea();
};

} // namespace Platform
