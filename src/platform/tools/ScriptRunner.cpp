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
#include <charconv>
#include <cmath>
#include <filesystem>
#include <vector>

namespace Platform {

namespace {
constexpr double frameSeconds = 1.0 / 60.0;
// Script text quoted in a message, in characters; a whole message is cut at messageCharacters
// (messages of the objects and screens looked up quote names too).
constexpr std::size_t quotedCharacters = 80;
constexpr std::size_t messageCharacters = 400;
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
        const Result<std::string> done = Execute(command, arguments);
        if (!done || !done->empty())
            return fail(Abbreviate(command, quotedCharacters) + ": " + (done ? *done : done.error()));
    }
    return {};
}

// One command's arguments as read.
struct ScriptRunner::Call {
    std::string_view text;          // as written
    std::string argument;           // the whole text without surrounding quotes
    std::vector<std::string> words; // split at spaces, a quoted word whole
};

namespace {
// The outcome of an action that reports with a flag and an error text.
template <class Action> Result<std::string> Done(Action action) {
    std::string error;
    if (!action(error))
        return Failure{std::move(error)};
    return std::string();
}
} // namespace

// A command of the table; those whose names start with "expect-" are the expectations that
// wait-until waits for.
struct ScriptRunner::Command {
    enum class Argument { Any, Required, None };
    std::string_view name;
    std::string_view arguments; // as the table shows them
    std::string_view help;      // Markdown, as the README shows it
    Argument argument;
    Result<std::string> (*run)(ScriptRunner& runner, const Call& call);
};

std::span<const ScriptRunner::Command> ScriptRunner::Commands() {
    using enum Command::Argument;
    static const Command commands[] = {
        {"wait", "SECONDS", "runs frames of 1/60 s of real time for that many seconds", Any,
         [](ScriptRunner& r, const Call& c) { return r.Wait(c.argument, true); }},
        {"frames", "N", "runs N frames of 1/60 s of real time", Any,
         [](ScriptRunner& r, const Call& c) { return r.Wait(c.argument, false); }},
        {"tap", "NAME",
         "taps the centre of the active object of that name, or of that `/`-separated path suffix "
         "(`Slots/BagSlot_0`, the bag's first slot); a covered object is not reached. `NAME#N` is the "
         "N-th (from 1) of several active objects of that name, in drawing order (canvases by sort order, "
         "then the hierarchy); the error for an ambiguous `tap NAME` lists them",
         Required,
         [](ScriptRunner& r, const Call& c) {
             return Done([&](std::string& e) { return r.host_.Tap(c.argument, &e); });
         }},
        {"tap-if", "NAME",
         "taps when such an active object exists, else does nothing: for screens that may or may not come",
         Required, [](ScriptRunner& r, const Call& c) { return r.TapIf(c.argument); }},
        {"tap-at", "X Y", "taps at reference pixels (1080 × 1920, origin top left)", Any,
         [](ScriptRunner& r, const Call& c) { return r.TapAt(c); }},
        {"tap-text", "TEXT", "taps the one active label showing TEXT", Required,
         [](ScriptRunner& r, const Call& c) { return r.TapText(c.argument); }},
        {"drag", "FROM TO", "drags from one object's centre to another's (`NAME#N` too)", Any,
         [](ScriptRunner& r, const Call& c) -> Result<std::string> {
             if (c.words.size() != 2)
                 return Failure{"expects FROM TO"};
             return Done([&](std::string& e) { return r.host_.Drag(c.words[0], c.words[1], &e); });
         }},
        {"key", "NAME", "presses a key: `Escape` (or `Back`), `Return`, `Space`, a letter, …", Required,
         [](ScriptRunner& r, const Call& c) {
             return Done([&](std::string& e) { return r.host_.Key(c.argument, &e); });
         }},
        {"key-down", "NAME", "presses a key and holds it", Required,
         [](ScriptRunner& r, const Call& c) {
             return Done([&](std::string& e) { return r.host_.SetKey(c.argument, true, &e); });
         }},
        {"key-up", "NAME", "lets a held key go", Required,
         [](ScriptRunner& r, const Call& c) {
             return Done([&](std::string& e) { return r.host_.SetKey(c.argument, false, &e); });
         }},
        {"press", "NAME",
         "presses on the centre of an object and holds: long presses, drags that stop on the way", Required,
         [](ScriptRunner& r, const Call& c) {
             return Done([&](std::string& e) { return r.host_.Press(c.argument, &e); });
         }},
        {"move-to", "NAME", "moves the held pointer to an object's centre over 10 frames", Required,
         [](ScriptRunner& r, const Call& c) {
             return Done([&](std::string& e) { return r.host_.MoveTo(c.argument, &e); });
         }},
        {"release", "", "lets the held pointer go where it is", None,
         [](ScriptRunner& r, const Call&) -> Result<std::string> {
             r.host_.Release();
             return std::string();
         }},
        {"focus-lost", "", "the window (a page) loses the player's attention, as when they switch away", None,
         [](ScriptRunner& r, const Call&) -> Result<std::string> {
             r.host_.LoseFocus();
             return std::string();
         }},
        {"expect-text", "TEXT", "an active label shows TEXT", Required,
         [](ScriptRunner&, const Call& c) -> Result<std::string> {
             if (Shown(c.argument).empty())
                 return "no active label shows " + Quoted(c.argument);
             return std::string();
         }},
        {"expect-no-text", "TEXT", "no active label shows TEXT", Required,
         [](ScriptRunner&, const Call& c) -> Result<std::string> {
             if (const std::string shown = Shown(c.argument); !shown.empty())
                 return Quoted(c.argument) + " is shown by " + shown;
             return std::string();
         }},
        {"expect-active", "NAME", "an object of that name is active", Required,
         [](ScriptRunner&, const Call& c) { return ExpectActive(ObjectState::Active, c.argument); }},
        {"expect-inactive", "NAME", "objects of that name exist and none is active", Required,
         [](ScriptRunner&, const Call& c) { return ExpectActive(ObjectState::Inactive, c.argument); }},
        {"expect-none", "NAME",
         "no active object of that name, also when none was ever made (a screen not yet opened)", Required,
         [](ScriptRunner&, const Call& c) { return ExpectActive(ObjectState::None, c.argument); }},
        {"expect-log", "TEXT", "a log line written since the start contains TEXT", Required,
         [](ScriptRunner& r, const Call& c) { return r.ExpectLog(c.argument); }},
        {"expect-no-warning", "", "no warning or error was logged since the start", None,
         [](ScriptRunner& r, const Call&) { return r.ExpectNoWarning(); }},
        {"expect-sound", "PATH",
         "that clip (`Audio/UI/按键`) was played, and has a file, after the play the last "
         "`expect-sound` found: two in a row need two plays",
         Required, [](ScriptRunner& r, const Call& c) { return r.ExpectSound(c.argument); }},
        {"expect-state", "KEY VALUE", "the game's state shows VALUE under KEY (keys below)", Any,
         [](ScriptRunner& r, const Call& c) { return r.ExpectState(c); }},
        {"wait-until", "SECONDS EXPECT…",
         "runs frames until the `expect-…` command holds; fails after SECONDS (at most 3600) of "
         "frames, whatever the game's clock does, naming the last reason it did not hold",
         Any, [](ScriptRunner& r, const Call& c) { return r.WaitUntil(c.text); }},
        {"open", "NAME", "opens a registered screen (`ToolkitSample`) or places a template by resource path",
         Required, [](ScriptRunner& r, const Call& c) { return r.Open(c.argument); }},
        {"edit", "FILE OLD NEW",
         "replaces the first `OLD` in a content file of the resource folder "
         "(`UI/Puzzle/UIFormPuzzleDesk.json`) "
         "by `NEW`, as a designer's editor saves it: for a game that watches the folder (`--watch`)",
         Any, [](ScriptRunner&, const Call& c) { return Edit(c); }},
        {"screenshot", "FILE.png", "writes the last frame", Required,
         [](ScriptRunner& r, const Call& c) {
             return Done([&](std::string& e) { return r.SaveScreenshot(c.argument, e); });
         }},
        {"dump", "FILE.json", "writes the state of the run (below)", Required,
         [](ScriptRunner& r, const Call& c) {
             return Done([&](std::string& e) { return r.SaveDump(c.argument, e); });
         }},
    };
    return commands;
}

std::string ScriptRunner::CommandTable() {
    std::string table = "| command | what it does |\n|---|---|\n";
    for (const Command& command : Commands()) {
        std::string usage(command.name);
        if (!command.arguments.empty())
            usage += " " + std::string(command.arguments);
        table += "| `" + usage + "` | " + std::string(command.help) + " |\n";
    }
    return table;
}

Result<std::string> ScriptRunner::Execute(std::string_view name, std::string_view arguments) {
    Call call{arguments, Single(arguments), {}};
    std::string error;
    // A quote left open is refused by every command, not taken as part of a name.
    if (!Words(arguments, call.words, error))
        return Failure{error};
    const std::span<const Command> commands = Commands();
    const auto command =
        std::find_if(commands.begin(), commands.end(), [name](const Command& c) { return c.name == name; });
    if (command == commands.end())
        return Failure{"unknown command"};
    if (command->argument == Command::Argument::Required && call.argument.empty())
        return Failure{"needs an argument"};
    if (command->argument == Command::Argument::None && !arguments.empty())
        return Failure{"takes no argument"};
    return command->run(*this, call);
}

Result<std::string> ScriptRunner::Wait(const std::string& count, bool seconds) {
    double frames = 0;
    std::string error;
    if (!Count(count, seconds, frames, error) || !Affords(count, frames, error))
        return Failure{error};
    framesLeft_ -= static_cast<long long>(frames);
    host_.Frames(static_cast<int>(frames), frameSeconds);
    return std::string();
}

Result<std::string> ScriptRunner::TapAt(const Call& call) {
    double x = 0, y = 0;
    if (call.words.size() != 2 || !Number(call.words[0], x) || !Number(call.words[1], y))
        return Failure{"expects X Y in reference pixels"};
    if (!(x >= 0 && y >= 0 && x <= ScreenDump::referenceWidth && y <= ScreenDump::referenceHeight))
        return Failure{"(" + Abbreviate(call.words[0], quotedCharacters) + ", " +
                       Abbreviate(call.words[1], quotedCharacters) + ") lies outside the 1080 × 1920 screen"};
    host_.TapAt(ReferenceToScreen(Vector2{static_cast<float>(x), static_cast<float>(y)}));
    return std::string();
}

Result<std::string> ScriptRunner::TapText(const std::string& text) {
    LayoutRebuilder::RebuildAll();
    const std::vector<Text*> labels = ObjectQuery::FindTexts(text);
    if (labels.size() != 1)
        return Failure{labels.empty() ? "no active label shows " + Quoted(text)
                                      : Quoted(text) + " is shown by several labels: " + Shown(text)};
    host_.TapAt(labels.front()->rectTransform()->WorldRect().Center());
    return std::string();
}

Result<std::string> ScriptRunner::Open(const std::string& name) {
    if (const Result<> opened = ScreenRegistry::Open(name); !opened)
        return Failure{opened.error()};
    host_.Step(frameSeconds);
    return std::string();
}

Result<std::string> ScriptRunner::Edit(const Call& call) {
    if (call.words.size() != 3)
        return Failure{"expects FILE OLD NEW"};
    const std::string& name = call.words[0];
    std::string error;
    // A script edits only the content files of the resource folder, wherever its links lead.
    const std::filesystem::path file = Resources::Root() / name;
    if (!Resources::IsValidPath(name, error) || !Resources::IsContentExtension(file.extension().string()) ||
        !Resources::IsInside(file, Resources::Root()))
        return Failure{Quoted(name) + " is not a content file of the resource folder"};
    constexpr std::size_t maxContentBytes = 8u * 1024u * 1024u;
    Result<std::string> text = WholeFile::Read(file, maxContentBytes);
    if (!text)
        return Failure{Quoted(name) + ": " + text.error()};
    const std::size_t at = text->find(call.words[1]);
    if (call.words[1].empty() || at == std::string::npos)
        return Failure{Quoted(name) + " holds no " + Quoted(call.words[1])};
    text->replace(at, call.words[1].size(), call.words[2]);
    if (const Result<> written = WholeFile::Write(file, *text); !written)
        return Failure{Quoted(name) + ": " + written.error()};
    return std::string();
}

Result<std::string> ScriptRunner::ExpectActive(ObjectState expected, const std::string& name) {
    // A name that matches nothing is a mistyped name, except where nothing is what is expected.
    if (expected != ObjectState::None && ObjectQuery::Find(name, IncludeInactive::Yes).empty())
        return "no object named " + Quoted(name);
    const bool anyActive = !ObjectQuery::Find(name, IncludeInactive::No).empty();
    if (expected == ObjectState::Active && !anyActive)
        return Quoted(name) + " is inactive";
    if (expected != ObjectState::Active && anyActive)
        return Quoted(name) + " is active";
    return std::string();
}

Result<std::string> ScriptRunner::ExpectLog(const std::string& text) const {
    for (const LogEntry& entry : log_.Entries())
        if (entry.message.find(text) != std::string::npos)
            return std::string();
    return "no log line since the start contains " + Quoted(text);
}

Result<std::string> ScriptRunner::ExpectNoWarning() const {
    for (const LogEntry& entry : log_.Entries())
        if (entry.level >= LogLevel::Warning)
            return "a " + std::string(entry.level == LogLevel::Error ? "error" : "warning") +
                   " was written: " + Quoted(entry.message);
    return std::string();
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

Result<std::string> ScriptRunner::ExpectState(const Call& call) const {
    if (call.words.size() != 2)
        return Failure{"expects KEY VALUE (\"\" for an empty value)"};
    if (!state_.value)
        return Failure{"the game's state is not available here (play the script in the game)"};
    const Result<std::string> value = state_.value(call.words[0]);
    if (!value)
        return Failure{value.error()};
    if (*value == call.words[1])
        return std::string();
    return Abbreviate(call.words[0], quotedCharacters) + " is " + Quoted(*value) + ", not " +
           Quoted(call.words[1]);
}

Result<std::string> ScriptRunner::TapIf(const std::string& address) {
    const Result<ObjectQuery::Address> parsed = ObjectQuery::ParseAddress(address);
    if (!parsed)
        return Failure{parsed.error()};
    const std::size_t needed = std::max(parsed->index, 1);
    if (ObjectQuery::FindActiveInDrawingOrder(parsed->nameOrPath).size() < needed)
        return std::string();
    return Done([&](std::string& e) { return host_.Tap(address, &e); });
}

Result<std::string> ScriptRunner::WaitUntil(std::string_view arguments) {
    const auto space = arguments.find_first_of(" \t");
    const std::string seconds = Single(arguments.substr(0, space));
    const std::string_view expectation = space == std::string_view::npos ? "" : Trim(arguments.substr(space));
    double most = 0;
    std::string error;
    if (!Count(seconds, true, most, error) || !Affords(seconds, most, error))
        return Failure{error};
    const auto commandEnd = expectation.find_first_of(" \t");
    const std::string_view command = expectation.substr(0, commandEnd);
    const std::string_view rest =
        commandEnd == std::string_view::npos ? "" : Trim(expectation.substr(commandEnd));
    if (!command.starts_with("expect-"))
        return Failure{command.empty() ? "expects SECONDS and an expect-… command"
                                       : "waits for an expect-… command, not " + Quoted(command)};
    const auto frames = static_cast<long long>(most);
    std::string last;
    for (long long frame = 0;; ++frame) {
        const Result<std::string> checked = Execute(command, rest);
        if (!checked)
            return Failure{Abbreviate(command, quotedCharacters) + ": " + checked.error()};
        if (checked->empty())
            return std::string();
        last = *checked;
        if (frame == frames)
            break;
        host_.Step(frameSeconds);
        --framesLeft_;
    }
    return Failure{Quoted(expectation) + " did not hold within " + Abbreviate(seconds, quotedCharacters) +
                   " seconds (" + std::to_string(frames) +
                   " frames): " + Abbreviate(command, quotedCharacters) + ": " + last};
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
        log.push_back({{"level", LogLevelName(entry.level)},
                       {"message", entry.message},
                       {"context", entry.context},
                       {"file", entry.file},
                       {"line", entry.line}});
    dump["log"] = std::move(log);

    const Result<> written =
        WholeFile::Write(file, dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
    if (!written)
        error = "cannot write " + Quoted(file) + ": " + written.error();
    return written.ok();
}

} // namespace Platform
