#pragma once

#include "platform/math/VectorMath.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UIHost.h"

#include <functional>
#include <string>
#include <string_view>

namespace Platform {

// A host without a window: a runtime driven by a manual clock. Its pointer helpers
// go through the real event system, so a covered object is not reached.
class HeadlessHost {
public:
    static constexpr double defaultFrameSeconds = 1.0 / 60.0;
    // Frames a drag takes from press to release.
    static constexpr int dragFrames = 10;

    HeadlessHost();

    Runtime& GetRuntime() { return runtime_; }
    UIHost& UI() { return ui_; }

    // The size in pixels of the window its frames are shown in: screenshots have it, the portrait
    // picture letterboxed in it as a window of that size shows it. By default the screen's own.
    void SetWindowSize(int width, int height);
    int WindowWidth() const;
    int WindowHeight() const;

    // Whether frames build their draw list (they do at first); a soak that never looks at most
    // frames draws only those it wants, through UI().BuildDrawList().
    void SetDrawing(bool drawing) { drawing_ = drawing; }

    // Runs one frame that lasted `seconds` of real time.
    void Step(double seconds = defaultFrameSeconds);
    void Frames(int count, double frameSeconds = defaultFrameSeconds);
    // Runs frames of `frameSeconds` until `seconds` of real time have passed.
    void Advance(double seconds, double frameSeconds = defaultFrameSeconds);

    // Press and release at a screen point (pixels, UI space): two frames.
    void TapAt(Vector2 screen);
    // Taps the centre of the active object found by name or path suffix; false (with the
    // reason in `error`) when it is missing, ambiguous or has no rectangle.
    bool Tap(std::string_view nameOrPath, std::string* error = nullptr);
    // Press at `from`, move to `to` over `dragFrames` frames, release there.
    void DragBetween(Vector2 from, Vector2 to);
    bool Drag(std::string_view from, std::string_view to, std::string* error = nullptr);
    // Presses and releases a key by name (see KeyCodeFromName): two frames.
    bool Key(std::string_view name, std::string* error = nullptr);
    // Presses (`down`) or releases a key and keeps it so: one frame.
    bool SetKey(std::string_view name, bool down, std::string* error = nullptr);
    // Presses on the centre of an object and keeps the pointer down: one frame.
    bool Press(std::string_view nameOrPath, std::string* error = nullptr);
    // Moves the held pointer to the centre of an object over `dragFrames` frames.
    bool MoveTo(std::string_view nameOrPath, std::string* error = nullptr);
    // Lets the pointer go where it is: one frame.
    void Release();
    // The window (or page) lost the player's attention: calls onFocusLost, then one frame.
    void LoseFocus();
    std::function<void()> onFocusLost;

    // The centre of an active object's rectangle on the screen.
    bool CenterOf(std::string_view nameOrPath, Vector2& centre, std::string* error = nullptr);

private:
    Runtime runtime_;
    UIHost ui_;
    bool drawing_ = true;
    // 0: the screen's.
    int windowWidth_ = 0, windowHeight_ = 0;
    Vector2 pointer_;
};

} // namespace Platform
