#pragma once

#include <functional>

namespace Platform {
class Button;
}

// Shared routines on UI elements.
class Mathu {
public:
    // Replaces every run-time click listener of the button with `call`; listeners set up
    // in the template stay. Nothing happens without a button.
    static void AddButton(Platform::Button* button, std::function<void()> call);
};
