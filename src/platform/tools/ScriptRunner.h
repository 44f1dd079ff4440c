#pragma once

#include "platform/runtime/Log.h"
#include "platform/runtime/Result.h"
#include "platform/tools/ScriptGameState.h"

#include <cstddef>
#include <memory>
#include <span>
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

// Plays a script of one command per line on a headless host, as a player would; the commands
// are the table of CommandTable() (kestrel --script-help prints it).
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

    // Every command with its arguments and what it does, as a Markdown table.
    static std::string CommandTable();

    // The last drawn frame as a PNG.
    bool SaveScreenshot(const std::string& file, std::string& error);
    bool SaveDump(const std::string& file, std::string& error);

private:
    struct Call;
    struct Command;
    static std::span<const Command> Commands();

    // Runs one command: an empty text when it did what it says (an expectation: when it holds),
    // else why not; a failure when it cannot run as written (an unknown command, no argument).
    Result<std::string> Execute(std::string_view name, std::string_view arguments);
    Result<std::string> TapAt(const Call& call);
    Result<std::string> TapText(const std::string& text);
    enum class ObjectState { Active, Inactive, None };
    static Result<std::string> ExpectActive(ObjectState expected, const std::string& name);
    Result<std::string> ExpectLog(const std::string& text) const;
    Result<std::string> ExpectNoWarning() const;
    Result<std::string> ExpectSound(const std::string& clip);
    Result<std::string> ExpectState(const Call& call) const;
    Result<std::string> Open(const std::string& name);
    static Result<std::string> Edit(const Call& call);
    Result<std::string> TapIf(const std::string& address);
    Result<std::string> Wait(const std::string& count, bool seconds);
    Result<std::string> WaitUntil(std::string_view arguments);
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
