#pragma once

#include "platform/runtime/Log.h"
#include "platform/runtime/Result.h"
#include "platform/tools/ScriptGameState.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

class HeadlessHost;
class Renderer;

struct ScriptResult {
    bool ok = true;
    int line = 0; // the failing command's line, 1-based
    std::string message;
};

// Plays a script of one command per line on a headless host, as a player would:
//   wait SECONDS          unscaled time, stepped at 60 frames per second
//   frames N
//   tap NAME_OR_PATH      the centre of the active object of that name or '/'-separated path
//                         suffix; NAME#N the N-th of several in drawing order (from 1)
//   tap-if NAME_OR_PATH   taps when such an active object exists, else does nothing
//   tap-at X Y            reference pixels, origin top left
//   tap-text TEXT         the active label showing TEXT
//   drag FROM TO          from one object's centre to another's (NAME#N too)
//   key NAME              Escape (or Back), Return, Space, a letter, …
//   expect-text TEXT / expect-no-text TEXT
//   expect-active NAME / expect-inactive NAME
//   expect-none NAME      no active object of that name, also when none was ever made
//   expect-log TEXT       a log line since the runner started contains TEXT
//   expect-no-warning     no warning or error was logged since the runner started
//   expect-sound PATH     that clip was played (and has a file) since the runner started, after
//                         the play that the last expect-sound found
//   expect-state KEY VALUE  the game's state (ScriptGameState) shows VALUE under KEY
//   wait-until SECONDS EXPECT-COMMAND …  steps frames until the expectation holds; fails after
//                         SECONDS of frames (1/60 s each, whatever the game's time does)
//   screenshot FILE.png / dump FILE.json
//   open NAME             builds the screen registered under NAME (ScreenRegistry), else places
//                         the template at that resource path as a new root of the active scene
// Blank lines and lines starting with '#' are skipped; an argument may be double-quoted.
// Taps and drags go through the event system, so a covered object is not reached. The
// first failing command stops the run. Rectangles in the dump use the reference pixels of
// tap-at (origin top left). Screenshots and dumps are written into folders that exist.
// Scripts come from anyone: a script file, a line and the frames that the waits of one run
// step are limited, and messages quote the script's text shortened, with control characters
// escaped.
class ScriptRunner {
public:
    static constexpr std::size_t maxScriptBytes = 1024 * 1024;
    static constexpr std::size_t maxLineBytes = 4096;
    // An hour at 60 frames per second, for wait, frames and wait-until together.
    static constexpr long long maxFrames = 60 * 60 * 60;

    // Starts recording the log for the dump and expect-log, and the sounds for expect-sound.
    explicit ScriptRunner(HeadlessHost& host);
    ~ScriptRunner();

    void SetGameState(ScriptGameState state) { state_ = std::move(state); }

    // A regular file of at most maxScriptBytes; a folder, FIFO or device is refused unread.
    ScriptResult RunFile(const std::string& file);
    ScriptResult Run(std::string_view script);

    // The last drawn frame as a PNG.
    bool SaveScreenshot(const std::string& file, std::string& error);
    bool SaveDump(const std::string& file, std::string& error);

private:
    bool Execute(std::string_view command, std::string_view arguments, std::string& error);
    // Whether an expect-… command holds: an empty text when it does, else why not. A command
    // that can never hold as written (no argument, an unknown key) is a failure instead.
    Result<std::string> Check(std::string_view command, std::string_view arguments);
    Result<std::string> ExpectSound(const std::string& clip);
    Result<std::string> ExpectState(std::string_view arguments);
    bool TapIf(const std::string& address, std::string& error);
    bool WaitUntil(std::string_view arguments, std::string& error);
    // Whether `frames` more fit in what the run has left; `text` is the count as written.
    bool Affords(const std::string& text, double frames, std::string& error) const;

    HeadlessHost& host_;
    LogCapture log_;
    std::unique_ptr<Renderer> renderer_;
    ScriptGameState state_;
    // Sound events before this one were found by an expect-sound already.
    std::size_t soundsSeen_ = 0;
    long long framesLeft_ = maxFrames;
};

} // namespace Platform
