#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Object;

// Debug: notes for developers on the game's progress (which system started, which scene loads);
// the console leaves them out unless asked for them.
enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
    // Name of the context object at the time of writing; empty without one.
    std::string context;
    // Where the entry was written: the source file from the project's root, and its line.
    std::string file;
    int line = 0;
};

// The place of a call, as the default of a function's last parameter: the caller's file and
// line. The compilers' builtins behind std::source_location, which clang 14's library lacks.
struct LogPlace {
    const char* file;
    int line;

    static constexpr LogPlace Here(const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        return {file, line};
    }
};

// The host log: console output through spdlog, plus any attached captures. Each entry carries
// the place of the call that wrote it. Safe to call from any thread.
class Log {
public:
    using Place = LogPlace;

    static void Debug(std::string_view message, const Object* context = nullptr, Place where = Place::Here());
    static void Info(std::string_view message, const Object* context = nullptr, Place where = Place::Here());
    static void Warning(std::string_view message, const Object* context = nullptr,
                        Place where = Place::Here());
    static void Error(std::string_view message, const Object* context = nullptr, Place where = Place::Here());
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr,
                      Place where = Place::Here());

    // Silences the console (tests and tools that print their own output); captures still record.
    static void SetConsoleEnabled(bool enabled);
    // The least level the console shows (Info unless set); captures record every level.
    static void SetConsoleLevel(LogLevel level);
};

// Records every log entry written while it exists, in order. Thread-safe.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    // Whether an entry of the level contains the text.
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;
    void Clear();

private:
    friend class Log;
    void Record(const LogEntry& entry);

    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

// "debug", "info", "warning", "error".
const char* LogLevelName(LogLevel level);
// The level of one of those names; none for another text.
std::optional<LogLevel> LogLevelFromName(std::string_view name);

} // namespace Platform
