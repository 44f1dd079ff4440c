#pragma once

#include "platform/host/WindowHost.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UIHost.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Platform {

// A host for a web page: the portrait picture letterboxed in the page's canvas (sized by the page,
// drawn at the device's pixel ratio through WebGL), frames run by the browser's animation frames.
// While nothing moves the frames rest until input or the runtime's next due moment; while the page
// is hidden none runs and the game's time stands still. Sound starts with the first tap, as
// browsers hold it back until a gesture.
class WebHost {
public:
    WebHost();
    ~WebHost();

    // Opens the canvas; false (with the reason in `error`) when the browser has no WebGL.
    bool Open(const WindowSettings& settings, std::string& error);
    Runtime& GetRuntime() { return runtime_; }
    UIHost& UI() { return ui_; }
    // Where the first frame's SVG pictures are kept (the build's pictures made ahead); after Open.
    void KeepFirstPicturesIn(const std::filesystem::path& folder);
    // Hands the frames to the browser and returns; the page runs them from then on.
    void Run();
    // The page was hidden (another tab, the phone locked) or shown again.
    void SetHidden(bool hidden);
    // Input reached the page: resting frames run again at once.
    void Wake();

private:
    struct Canvas;
    void Frame();
    // Draws and presents the list unless the canvas shows it already; true when it presented.
    bool Present(const DrawList& list);
    // Stops the frames until Wake, or for the given seconds.
    void RestFor(double seconds);

    Runtime runtime_;
    UIHost ui_;
    std::unique_ptr<Canvas> canvas_;
};

} // namespace Platform
