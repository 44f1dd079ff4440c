#pragma once

#include "platform/Runtime.h"

#include <memory>
#include <string>

namespace Platform {

struct WindowSettings {
    std::string title = "Kestrel";
    int width = 540;
    int height = 960;
};

// A host with a real window: a portrait picture letterboxed in any window size,
// vertical sync and frame cap from the display settings, runs until the window closes.
class WindowHost {
public:
    WindowHost();
    ~WindowHost();

    // Opens the window; false (with the reason in `error`) when there is no display.
    bool Open(const WindowSettings& settings, std::string& error);
    Runtime& GetRuntime() { return runtime_; }
    // Runs frames until the window is closed.
    void Run();

private:
    struct Window;
    void ApplyDisplaySettings();

    Runtime runtime_;
    std::unique_ptr<Window> window_;
};

} // namespace Platform
