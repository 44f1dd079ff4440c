#pragma once

#include "platform/runtime/Runtime.h"
#include "platform/ui/UIHost.h"

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;

namespace Platform {

struct DrawList;
class Renderer;

struct WindowSettings {
    std::string title = "Kestrel";
    // The resource path of the window's icon, a sprite (an SVG is rasterised for it, after the
    // first picture is shown); none: no icon.
    std::string icon;
    int width = 540;
    int height = 960;
};

// A host with a real window: a portrait picture letterboxed in any window size (F11 switches
// between the window and the full screen), vertical sync and frame cap from the display
// settings, runs until the window closes. Drawn through GL, or in the window's memory where GL
// itself is drawn by the processor (no vertical sync there).
class WindowHost {
public:
    WindowHost();
    ~WindowHost();

    // Opens the window; false (with the reason in `error`) when there is no display.
    bool Open(const WindowSettings& settings, std::string& error);
    Runtime& GetRuntime() { return runtime_; }
    // Draws the window's picture; exists once the window is open.
    Renderer& GetRenderer() { return *renderer_; }
    // The frame to draw, asked for in the render phase; without one the UI's draw list is drawn
    // (a source answering nullptr leaves the picture empty).
    std::function<const DrawList*()> drawListSource;
    UIHost& UI() { return ui_; }
    // Called when the window loses the keyboard focus or the system sends the app to the
    // background: the game pauses.
    std::function<void()> onFocusLost;
    // The window itself, for what the host does not offer (tests resize it); exists once open.
    SDL_Window* NativeWindow() const;
    // Between the window and the full screen of its display (the desktop's mode, no mode change;
    // on X without a window manager, the window moved over the whole display).
    void ToggleFullScreen();
    bool IsFullScreen() const;
    // Runs frames until the window is closed; while nothing moves it waits for input or for the
    // runtime's next due moment instead, and it draws only pictures that differ from the one shown.
    void Run();

private:
    struct Window;
    // Display settings and the cursor, each applied when it changed.
    void ApplyDisplaySettings();
    // Draws and presents the list (nullptr: an empty picture) unless the window shows it already;
    // true when it presented.
    bool Present(const DrawList* list);
    // From the first frame on, large blocks are mapped on their own and given back when freed.
    void MapLargeBlocks();
    // The time one frame may take: the refresh interval under vertical sync, else the frame cap's.
    double FrameSeconds() const;
    // Installs the audio device opened beside the start once it is open (or stays silent): the first
    // frame does not wait for it, as probing a machine without sound takes a tenth of a second.
    void StartSoundOnceOpen();
    // Draws the window in its memory with the renderer's own pixel routines, for a machine whose GL
    // is drawn by the processor anyway; nullptr (SDL's renderer gone again) where that cannot be shown.
    static std::unique_ptr<Renderer> DrawInMemory(Window& window);
    // Sets the window's icon from the sprite; without one the system's default stays, with a warning.
    void SetIcon(const std::string& sprite);

    Runtime runtime_;
    UIHost ui_;
    std::unique_ptr<Window> window_;
    // Declared after the window, so that it is gone before the window's SDL renderer.
    std::unique_ptr<Renderer> renderer_;
};

} // namespace Platform
