#include "platform/tools/ScriptRunner.h"

#include "platform/audio/AudioBackend.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/content/Resources.h"
#include "platform/content/ScreenRegistry.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Printable.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/WholeFile.h"
#include "platform/tools/ScreenDump.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/ObjectQuery.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace Platform {

namespace {
constexpr double frameSeconds = 1.0 / 60.0;
// Script text quoted in a message, in characters; a whole message is cut at messageCharacters
// (messages of the objects and screens looked up quote names too).
constexpr std::size_t quotedCharacters = 80;
constexpr std::size_t messageCharacters = 400;
constexpr std::array<std::string_view, 9> expectations{"expect-text",       "expect-no-text", "expect-active",
                                                       "expect-inactive",   "expect-none",    "expect-log",
                                                       "expect-no-warning", "expect-sound",   "expect-state"};

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string Quoted(std::string_view text) {
    return "\"" + Abbreviate(text, quotedCharacters) + "\"";
}

// Splits the arguments into words; a double-quoted word may hold spaces.
bool Words(std::string_view text, std::vector<std::string>& words, std::string& error) {
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        if (text[i] == '"') {
            const auto end = text.find('"', i + 1);
            if (end == std::string_view::npos) {
                error = "a quoted argument is not closed";
                return false;
            }
            words.emplace_back(text.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        const auto end = text.find_first_of(" \t", i);
        words.emplace_back(text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
        i = end == std::string_view::npos ? text.size() : end;
    }
    return true;
}

// The whole argument text, without surrounding quotes.
std::string Single(std::string_view text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return std::string(text.substr(1, text.size() - 2));
    return std::string(text);
}

bool Number(const std::string& text, double& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [rest, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && rest == end;
}

// Seconds (any number, a started frame counting whole) or frames (whole numbers) of 0 or more,
// as frames of 1/60 s; "nan" is refused too. Infinite counts are left to the frame limit.
bool Count(const std::string& text, bool seconds, double& frames, std::string& error) {
    double value = 0;
    if (!Number(text, value) || !(value >= 0) || (!seconds && value != std::floor(value))) {
        error = "expects a " + std::string(seconds ? "number of seconds" : "whole number of frames") +
                " of 0 or more, not " + Quoted(text);
        return false;
    }
    frames = seconds ? std::ceil(value / frameSeconds - 1e-9) : value;
    return true;
}

// From reference pixels with the origin at the top left to screen pixels in UI space.
Vector2 ReferenceToScreen(Vector2 reference) {
    const float sx = Screen::Width() / ScreenDump::referenceWidth;
    const float sy = Screen::Height() / ScreenDump::referenceHeight;
    return Vector2{reference.x * sx, (ScreenDump::referenceHeight - reference.y) * sy};
}

std::string Shown(std::string_view text) {
    std::vector<std::string> paths;
    for (Text* label : ObjectQuery::FindTexts(text))
        paths.push_back(label->gameObject()->Path());
    std::string joined;
    for (const std::string& p : paths)
        joined += (joined.empty() ? "" : ", ") + p;
    return joined;
}

const char* AudioKindName(AudioEventKind kind) {
    switch (kind) {
    case AudioEventKind::OneShot:
        return "one-shot";
    case AudioEventKind::Start:
        return "start";
    case AudioEventKind::Stop:
        return "stop";
    }
    return "";
}
} // namespace

ScriptRunner::ScriptRunner(HeadlessHost& host) : host_(host) {
    // Sounds, like log lines, count from the start of the runner.
    if (const auto* recording = dynamic_cast<const RecordingAudioBackend*>(&AudioBackend::Current()))
        soundsSeen_ = recording->Events().size();
}

ScriptRunner::~ScriptRunner() = default;

ScriptResult ScriptRunner::RunFile(const std::string& file) {
    const Result<std::string> text = WholeFile::Read(file, maxScriptBytes);
    if (!text)
        return ScriptResult{false, 0,
                            EscapeControl("cannot read the script " + Quoted(file) + ": " + text.error())};
    return Run(*text);
}

ScriptResult ScriptRunner::Run(std::string_view script) {
    // The byte-order mark some editors put at the start of a file is no part of the first command.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (script.starts_with(byteOrderMark))
        script.remove_prefix(byteOrderMark.size());
    framesLeft_ = maxFrames;
    int number = 0;
    const auto fail = [&number](std::string message) {
        return ScriptResult{false, number, EscapeControl(Abbreviate(message, messageCharacters))};
    };
    while (!script.empty()) {
        const auto newline = script.find('\n');
        const std::string_view whole = script.substr(0, newline);
        script = newline == std::string_view::npos ? std::string_view() : script.substr(newline + 1);
        ++number;
        if (whole.size() > maxLineBytes)
            return fail("the line has " + std::to_string(whole.size()) + " bytes; a line may have at most " +
                        std::to_string(maxLineBytes) + ": " + Quoted(whole));
        const std::string_view line = Trim(whole);
        if (line.empty() || line.front() == '#')
            continue;
        const auto space = line.find_first_of(" \t");
        const std::string_view command = line.substr(0, space);
        const std::string_view arguments = space == std::string_view::npos ? "" : Trim(line.substr(space));
        std::string error;
        if (!Execute(command, arguments, error))
            return fail(Abbreviate(command, quotedCharacters) + ": " + error);
    }
    return {};
}

bool ScriptRunner::Execute(std::string_view command, std::string_view arguments, std::string& error) {
    // A quote left open is refused by every command, not taken as part of a name.
    if (std::vector<std::string> words; !Words(arguments, words, error))
        return false;
    const std::string argument = Single(arguments);
    const auto needArgument = [&] {
        if (argument.empty())
            error = "needs an argument";
        return !argument.empty();
    };
    if (command == "wait" || command == "frames") {
        double frames = 0;
        if (!Count(argument, command == "wait", frames, error) || !Affords(argument, frames, error))
            return false;
        framesLeft_ -= static_cast<long long>(frames);
        host_.Frames(static_cast<int>(frames), frameSeconds);
        return true;
    }
    if (command == "wait-until")
        return WaitUntil(arguments, error);
    if (command.starts_with("expect-")) {
        Result<std::string> checked = Check(command, arguments);
        error = checked ? *checked : checked.error();
        return error.empty();
    }
    if (command == "tap")
        return needArgument() && host_.Tap(argument, &error);
    if (command == "tap-if")
        return needArgument() && TapIf(argument, error);
    if (command == "tap-at") {
        std::vector<std::string> words;
        double x = 0, y = 0;
        if (!Words(arguments, words, error))
            return false;
        if (words.size() != 2 || !Number(words[0], x) || !Number(words[1], y)) {
            error = "expects X Y in reference pixels";
            return false;
        }
        if (!(x >= 0 && y >= 0 && x <= ScreenDump::referenceWidth && y <= ScreenDump::referenceHeight)) {
            error = "(" + Abbreviate(words[0], quotedCharacters) + ", " +
                    Abbreviate(words[1], quotedCharacters) + ") lies outside the 1080 × 1920 screen";
            return false;
        }
        host_.TapAt(ReferenceToScreen(Vector2{static_cast<float>(x), static_cast<float>(y)}));
        return true;
    }
    if (command == "tap-text") {
        if (!needArgument())
            return false;
        LayoutRebuilder::RebuildAll();
        const std::vector<Text*> labels = ObjectQuery::FindTexts(argument);
        if (labels.size() != 1) {
            error = labels.empty() ? "no active label shows " + Quoted(argument)
                                   : Quoted(argument) + " is shown by several labels: " + Shown(argument);
            return false;
        }
        host_.TapAt(labels.front()->rectTransform()->WorldRect().Center());
        return true;
    }
    if (command == "drag") {
        std::vector<std::string> words;
        if (!Words(arguments, words, error))
            return false;
        if (words.size() != 2) {
            error = "expects FROM TO";
            return false;
        }
        return host_.Drag(words[0], words[1], &error);
    }
    if (command == "key")
        return needArgument() && host_.Key(argument, &error);
    if (command == "screenshot")
        return needArgument() && SaveScreenshot(argument, error);
    if (command == "dump")
        return needArgument() && SaveDump(argument, error);
    if (command == "open") {
        if (!needArgument())
            return false;
        if (const Result<> opened = ScreenRegistry::Open(argument); !opened) {
            error = opened.error();
            return false;
        }
        host_.Step(frameSeconds);
        return true;
    }
    error = "unknown command";
    return false;
}

Result<std::string> ScriptRunner::Check(std::string_view command, std::string_view arguments) {
    if (std::find(expectations.begin(), expectations.end(), command) == expectations.end())
        return Failure{"unknown command"};
    if (command == "expect-no-warning") {
        if (!Trim(arguments).empty())
            return Failure{"takes no argument"};
        for (const LogEntry& entry : log_.Entries())
            if (entry.level >= LogLevel::Warning)
                return "a " + std::string(entry.level == LogLevel::Error ? "error" : "warning") +
                       " was written: " + Quoted(entry.message);
        return std::string();
    }
    const std::string argument = Single(arguments);
    if (argument.empty() && command != "expect-state")
        return Failure{"needs an argument"};
    if (command == "expect-text" || command == "expect-no-text") {
        const std::string shown = Shown(argument);
        if (command == "expect-text" && shown.empty())
            return "no active label shows " + Quoted(argument);
        if (command == "expect-no-text" && !shown.empty())
            return Quoted(argument) + " is shown by " + shown;
        return std::string();
    }
    if (command == "expect-active" || command == "expect-inactive" || command == "expect-none") {
        // A name that matches nothing is a mistyped name, except where nothing is what is expected.
        if (command != "expect-none" && ObjectQuery::Find(argument, IncludeInactive::Yes).empty())
            return "no object named " + Quoted(argument);
        const bool anyActive = !ObjectQuery::Find(argument, IncludeInactive::No).empty();
        if (command == "expect-active" && !anyActive)
            return Quoted(argument) + " is inactive";
        if (command != "expect-active" && anyActive)
            return Quoted(argument) + " is active";
        return std::string();
    }
    if (command == "expect-log") {
        for (const LogEntry& entry : log_.Entries())
            if (entry.message.find(argument) != std::string::npos)
                return std::string();
        return "no log line since the start contains " + Quoted(argument);
    }
    if (command == "expect-sound")
        return ExpectSound(argument);
    return ExpectState(arguments);
}

Result<std::string> ScriptRunner::ExpectSound(const std::string& clip) {
    const auto* recording = dynamic_cast<const RecordingAudioBackend*>(&AudioBackend::Current());
    if (!recording)
        return Failure{"sounds are not recorded on this host"};
    const std::vector<AudioEvent>& events = recording->Events();
    // Someone cleared the record: all of it is new.
    if (soundsSeen_ > events.size())
        soundsSeen_ = 0;
    std::string played;
    bool missingFile = false;
    for (std::size_t i = soundsSeen_; i < events.size(); ++i) {
        const AudioEvent& e = events[i];
        if (e.kind == AudioEventKind::Stop)
            continue;
        if (e.clip == clip && e.found) {
            soundsSeen_ = i + 1;
            return std::string();
        }
        missingFile = missingFile || e.clip == clip;
        played += (played.empty() ? "" : ", ") + e.clip;
    }
    if (missingFile)
        return Quoted(clip) + " was played, but it has no sound file";
    return Quoted(clip) + " was not played since the last expect-sound (" +
           (played.empty() ? "nothing was" : played + " were") + ")";
}

Result<std::string> ScriptRunner::ExpectState(std::string_view arguments) {
    std::vector<std::string> words;
    std::string error;
    if (!Words(arguments, words, error))
        return Failure{error};
    if (words.size() != 2)
        return Failure{"expects KEY VALUE (\"\" for an empty value)"};
    if (!state_.value)
        return Failure{"the game's state is not available here (play the script in the game)"};
    const Result<std::string> value = state_.value(words[0]);
    if (!value)
        return Failure{value.error()};
    if (*value == words[1])
        return std::string();
    return Abbreviate(words[0], quotedCharacters) + " is " + Quoted(*value) + ", not " + Quoted(words[1]);
}

bool ScriptRunner::TapIf(const std::string& address, std::string& error) {
    const Result<ObjectQuery::Address> parsed = ObjectQuery::ParseAddress(address);
    if (!parsed) {
        error = parsed.error();
        return false;
    }
    const std::size_t needed = std::max(parsed->index, 1);
    if (ObjectQuery::FindActiveInDrawingOrder(parsed->nameOrPath).size() < needed)
        return true;
    return host_.Tap(address, &error);
}

bool ScriptRunner::WaitUntil(std::string_view arguments, std::string& error) {
    const auto space = arguments.find_first_of(" \t");
    const std::string seconds = Single(arguments.substr(0, space));
    const std::string_view expectation = space == std::string_view::npos ? "" : Trim(arguments.substr(space));
    double most = 0;
    if (!Count(seconds, true, most, error) || !Affords(seconds, most, error))
        return false;
    const auto commandEnd = expectation.find_first_of(" \t");
    const std::string_view command = expectation.substr(0, commandEnd);
    const std::string_view rest =
        commandEnd == std::string_view::npos ? "" : Trim(expectation.substr(commandEnd));
    if (!command.starts_with("expect-")) {
        error = command.empty() ? "expects SECONDS and an expect-… command"
                                : "waits for an expect-… command, not " + Quoted(command);
        return false;
    }
    const auto frames = static_cast<long long>(most);
    std::string last;
    for (long long frame = 0;; ++frame) {
        const Result<std::string> checked = Check(command, rest);
        if (!checked) {
            error = Abbreviate(command, quotedCharacters) + ": " + checked.error();
            return false;
        }
        if (checked->empty())
            return true;
        last = *checked;
        if (frame == frames)
            break;
        host_.Step(frameSeconds);
        --framesLeft_;
    }
    error = Quoted(expectation) + " did not hold within " + Abbreviate(seconds, quotedCharacters) +
            " seconds (" + std::to_string(frames) + " frames): " + Abbreviate(command, quotedCharacters) +
            ": " + last;
    return false;
}

bool ScriptRunner::Affords(const std::string& text, double frames, std::string& error) const {
    if (frames <= static_cast<double>(framesLeft_))
        return true;
    error = Quoted(text) + " is more than a script can run: " + std::to_string(maxFrames) +
            " frames in all (an hour at 60 per second), " + std::to_string(framesLeft_) + " left";
    return false;
}

bool ScriptRunner::SaveScreenshot(const std::string& file, std::string& error) {
    if (!renderer_) {
        renderer_ = Renderer::CreateOffscreen(error, host_.WindowWidth(), host_.WindowHeight());
        if (!renderer_)
            return false;
    }
    renderer_->Draw(host_.UI().LastDrawList());
    return renderer_->SavePng(file, error);
}

bool ScriptRunner::SaveDump(const std::string& file, std::string& error) {
    Runtime& runtime = host_.GetRuntime();
    const TimeState& clock = runtime.Clock();
    nlohmann::json dump;
    dump["frame"] = clock.frameCount;
    dump["unscaledTime"] = clock.unscaledTime;
    dump["time"] = clock.time;
    dump["timeScale"] = clock.timeScale;
    dump["activeScene"] = runtime.ActiveScene() ? runtime.ActiveScene()->Name() : "";
    dump["seed"] = Random::Seed();
    if (state_.json) {
        Result<nlohmann::json> state = ScreenDump::State(state_);
        if (!state) {
            error = state.error();
            return false;
        }
        dump["state"] = std::move(*state);
    }
    dump["objects"] = ScreenDump::Objects();

    nlohmann::json sounds = nlohmann::json::array();
    if (const auto* recording = dynamic_cast<const RecordingAudioBackend*>(&AudioBackend::Current()))
        for (const AudioEvent& e : recording->Events())
            sounds.push_back({{"kind", AudioKindName(e.kind)},
                              {"clip", e.clip},
                              {"source", e.source},
                              {"volume", e.volume},
                              {"loop", e.loop == AudioLoop::Loop},
                              {"time", e.time},
                              {"frame", e.frame},
                              {"found", e.found}});
    dump["sounds"] = std::move(sounds);

    nlohmann::json log = nlohmann::json::array();
    for (const LogEntry& entry : log_.Entries())
        log.push_back(
            {{"level", LogLevelName(entry.level)}, {"message", entry.message}, {"context", entry.context}});
    dump["log"] = std::move(log);

    const Result<> written =
        WholeFile::Write(file, dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
    if (!written)
        error = "cannot write " + Quoted(file) + ": " + written.error();
    return written.ok();
}

} // namespace Platform
