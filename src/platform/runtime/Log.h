#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
    // Name of the context object at the time of writing; empty without one.
    std::string context;
};

// The host log: console output through spdlog, plus any attached captures.
// Safe to call from any thread.
class Log {
public:
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    // Silences the console (tests and tools that print their own output); captures still record.
    static void SetConsoleEnabled(bool enabled);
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

const char* LogLevelName(LogLevel level);

} // namespace Platform
