#pragma once

#include "platform/runtime/Log.h"

#include <functional>
#include <map>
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
//   tap NAME_OR_PATH      the centre of the active object of that name or '/'-separated path suffix
//   tap-at X Y            reference pixels, origin top left
//   tap-text TEXT         the active label showing TEXT
//   drag FROM TO          from one object's centre to another's
//   key NAME              Escape (or Back), Return, Space, a letter, …
//   expect-text TEXT / expect-no-text TEXT
//   expect-active NAME / expect-inactive NAME
//   screenshot FILE.png / dump FILE.json
//   open NAME             builds the screen registered under NAME (ScreenRegistry), else places
//                         the template at that resource path as a new root of the active scene
// Blank lines and lines starting with '#' are skipped; an argument may be double-quoted.
// Taps and drags go through the event system, so a covered object is not reached. The
// first failing command stops the run. Rectangles in the dump use the reference pixels of
// tap-at (origin top left).
class ScriptRunner {
public:
    // Starts recording the log for the dump.
    explicit ScriptRunner(HeadlessHost& host);
    ~ScriptRunner();

    ScriptResult RunFile(const std::string& file);
    ScriptResult Run(std::string_view script);

    // The last drawn frame as a PNG.
    bool SaveScreenshot(const std::string& file, std::string& error);
    bool SaveDump(const std::string& file, std::string& error);

private:
    bool Execute(std::string_view command, std::string_view arguments, std::string& error);

    HeadlessHost& host_;
    LogCapture log_;
    std::unique_ptr<Renderer> renderer_;
};

} // namespace Platform
