#include "platform/runtime/Log.h"

#include "platform/runtime/Object.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace Platform {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogCapture*> captures;
    std::atomic<bool> consoleEnabled{true};
    std::atomic<LogLevel> consoleLevel{LogLevel::Info};
    std::shared_ptr<spdlog::logger> console = spdlog::stderr_color_mt("kestrel");

    LogState() {
        console->set_pattern("%^[%l]%$ %v");
        // The console's own threshold is consoleLevel.
        console->set_level(spdlog::level::debug);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return spdlog::level::debug;
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    return spdlog::level::info;
}

// The compiler names sources as it was given them, usually from the root of the file system; an
// entry names them from the project's root, as this file is src/platform/runtime/Log.cpp there.
std::string_view FromProjectRoot(std::string_view file) {
    constexpr std::string_view self = "src/platform/runtime/Log.cpp";
    const std::string_view here = LogPlace::Here().file;
    if (!here.ends_with(self))
        return file;
    const std::string_view root = here.substr(0, here.size() - self.size());
    return file.starts_with(root) ? file.substr(root.size()) : file;
}

} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

std::optional<LogLevel> LogLevelFromName(std::string_view name) {
    for (const LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        if (name == LogLevelName(level))
            return level;
    return std::nullopt;
}

void Log::Debug(std::string_view message, const Object* context, Place where) {
    Write(LogLevel::Debug, message, context, where);
}
void Log::Info(std::string_view message, const Object* context, Place where) {
    Write(LogLevel::Info, message, context, where);
}
void Log::Warning(std::string_view message, const Object* context, Place where) {
    Write(LogLevel::Warning, message, context, where);
}
void Log::Error(std::string_view message, const Object* context, Place where) {
    Write(LogLevel::Error, message, context, where);
}

void Log::Write(LogLevel level, std::string_view message, const Object* context, Place where) {
    LogEntry entry{level, std::string(message), context ? context->Name() : std::string(),
                   std::string(FromProjectRoot(where.file)), where.line};
    LogState& state = State();
    if (state.consoleEnabled && level >= state.consoleLevel) {
        // A message that ends its lines itself would leave an empty line on the console.
        std::string_view text = entry.message;
        while (!text.empty() && text.back() == '\n')
            text.remove_suffix(1);
        if (entry.context.empty())
            state.console->log(ToSpdlog(level), "{}", text);
        else
            state.console->log(ToSpdlog(level), "{} ({})", text, entry.context);
    }
    std::lock_guard lock(state.mutex);
    for (LogCapture* capture : state.captures)
        capture->Record(entry);
}

void Log::SetConsoleEnabled(bool enabled) {
    State().consoleEnabled = enabled;
}

void Log::SetConsoleLevel(LogLevel level) {
    State().consoleLevel = level;
}

LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(State().mutex);
    std::erase(State().captures, this);
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

void LogCapture::Record(const LogEntry& entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(entry);
}

} // namespace Platform
