#include "data/ESaveSystem.h"
#include "data/GameSettings.h"
#include "data/GlobalCache.h"
#include "game/ComposeGame.h"
#include "game/GameStateView.h"
#include "game/LiveReload.h"
#include "platform/content/Resources.h"
#include "platform/content/ScreenRegistry.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/WindowHost.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Printable.h"
#include "platform/runtime/Random.h"
#include "platform/save/SaveFile.h"
#include "platform/tools/Monkey.h"
#include "platform/tools/ScriptRunner.h"
#include "platform/tools/ToolkitSample.h"
#include "ui/screens/UIFormEndGame.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Set by --watch: changed content files are checked and shown in the running game.
bool watchContent = false;

// The first scene (which opens with the start menu and the bag), or the room and the screen asked
// for with --open; with --watch, the game follows the resource folder's changes from then on.
bool StartFromFiles(const std::string& screen) {
    if (!Kestrel::LoadFirstScene()) {
        std::cerr << "kestrel: cannot start: the first scene " << Kestrel::FirstSceneName
                  << " is not in the resource folder "
                  << Platform::EscapeControl(Platform::Resources::Root().string())
                  << " (choose another with --content DIR)\n";
        return false;
    }
    if (watchContent)
        Kestrel::LiveReload::Start();
    if (screen.empty())
        return true;
    if (const Platform::Result<> opened = Platform::ScreenRegistry::Open(screen); !opened) {
        std::cerr << "kestrel: cannot open " << Platform::EscapeControl(screen) << ": "
                  << Platform::EscapeControl(opened.error()) << "\n";
        return false;
    }
    return true;
}

// A window's size as WIDTHxHEIGHT, each side from 1 to maxWindowSide pixels.
constexpr int maxWindowSide = 8192;
struct WindowSize {
    int width = 0, height = 0;
};
std::optional<WindowSize> ParseWindowSize(const std::string& text) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return std::nullopt;
    const auto side = [](std::string_view digits) -> std::optional<int> {
        int value = 0;
        const auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (fault != std::errc{} || end != digits.data() + digits.size() || value < 1 ||
            value > maxWindowSide)
            return std::nullopt;
        return value;
    };
    const std::optional<int> width = side(std::string_view(text).substr(0, x));
    const std::optional<int> height = side(std::string_view(text).substr(x + 1));
    if (!width || !height)
        return std::nullopt;
    return WindowSize{*width, *height};
}

// The last frame drawn at the window's size, with its SVG pictures kept in the folder as a first
// launch keeps its own: the build makes the pictures beside the game this way.
bool KeepPictures(Platform::HeadlessHost& host, const std::string& folder, std::string& error) {
    const std::unique_ptr<Platform::Renderer> renderer =
        Platform::Renderer::CreateOffscreen(error, host.WindowWidth(), host.WindowHeight());
    if (!renderer)
        return false;
    renderer->KeepFirstPicturesIn(folder);
    renderer->Draw(host.UI().LastDrawList());
    return true;
}

int RunHeadless(int frames, const std::string& screen, const std::string& script,
                const std::string& screenshot, const std::string& pictures, WindowSize size) {
    Platform::HeadlessHost host;
    host.SetWindowSize(size.width, size.height);
    host.onFocusLost = &Kestrel::PauseGame;
    Platform::ScriptRunner runner(host);
    runner.SetGameState({&Kestrel::GameStateView::Value, &Kestrel::GameStateView::Json});
    if (!StartFromFiles(screen))
        return 1;
    int code = 0;
    if (script.empty()) {
        host.Frames(frames);
    } else if (const Platform::ScriptResult result = runner.RunFile(script); !result.ok) {
        // The message is printable already; a failure before the first line names the script itself.
        std::cerr << "kestrel: ";
        if (result.line > 0)
            std::cerr << Platform::EscapeControl(script) << ":" << result.line << ": ";
        std::cerr << result.message << "\n";
        code = 1;
    }
    std::string error;
    if (!screenshot.empty() && !runner.SaveScreenshot(screenshot, error)) {
        std::cerr << "kestrel: --screenshot: " << Platform::EscapeControl(error) << "\n";
        code = 1;
    }
    if (!pictures.empty() && !KeepPictures(host, pictures, error)) {
        std::cerr << "kestrel: --keep-pictures: " << Platform::EscapeControl(error) << "\n";
        code = 1;
    }
    return code;
}

// Random actions on the game as it starts, with the result screen's restart among them.
int RunMonkey(long long actions) {
    Platform::HeadlessHost host;
    if (!StartFromFiles({}))
        return 1;
    Platform::Monkey monkey(host, {&Kestrel::GameStateView::Value, &Kestrel::GameStateView::Json},
                            &Kestrel::UI::UIFormEndGame::StartNewGame);
    const Platform::MonkeyResult result = monkey.Run(actions);
    Platform::Monkey::Print(result, std::cout);
    return result.ok ? 0 : 1;
}

int RunWindowed(const std::string& screen, WindowSize size) {
    Platform::WindowHost host;
    host.onFocusLost = &Kestrel::PauseGame;
    std::string error;
    Platform::WindowSettings settings{.title = Kestrel::GameTitle, .icon = Kestrel::GameIconSprite};
    if (size.width > 0) {
        settings.width = size.width;
        settings.height = size.height;
    }
    if (!host.Open(settings, error)) {
        std::cerr << "kestrel: " << error << "\n"
                  << "kestrel: to run without a window, use --headless (for example: kestrel --headless "
                     "--frames 600)\n";
        return 2;
    }
    if (!StartFromFiles(screen))
        return 1;
    host.Run();
    return 0;
}

// Whole numbers are read from their text here: the library's own conversion takes "-1" for the
// largest unsigned number and cuts a value past a type's end to that end, so that such a value
// would quietly run as another one. A number outside [least, the type's largest] is refused with
// that range.
template <class Number>
CLI::Option* AddWholeNumber(CLI::App& app, const std::string& name, Number& value, Number least,
                            const std::string& description) {
    const std::string range = "a whole number from " + std::to_string(least) + " to " +
                              std::to_string(std::numeric_limits<Number>::max());
    const auto read = [](const std::string& text, Number& number) {
        return std::from_chars(text.data(), text.data() + text.size(), number);
    };
    const auto refusal = [read, least, range](std::string& text) -> std::string {
        const std::size_t digitsFrom = text.starts_with('-') ? 1 : 0;
        if (text.size() == digitsFrom ||
            text.find_first_not_of("0123456789", digitsFrom) != std::string::npos)
            return "\"" + Platform::EscapeControl(text) + "\" is not " + range;
        Number number{};
        const auto [end, fault] = read(text, number);
        // A sign the type cannot hold is as far out of its range as a number past its end.
        if (fault != std::errc{} || end != text.data() + text.size() || number < least)
            return text + " is out of range: " + range;
        return {};
    };
    return app
        .add_option_function<std::string>(
            name, [&value, read](const std::string& text) { read(text, value); }, description)
        ->check(CLI::Validator(refusal, "N"))
        ->type_name("N");
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Kestrel: a portrait escape-room and story game"};
    bool headless = false;
    int frames = 1;
    // The resource folder: the option, else the KESTREL_CONTENT setting, else "content" here.
    const char* setting = std::getenv("KESTREL_CONTENT");
    std::string content = setting && *setting ? setting : "content";
    CLI::Option* headlessFlag = app.add_flag(
        "--headless", headless, "Run without a window, on a manual clock of 60 frames per second");
    AddWholeNumber(app, "--frames", frames, 0, "Frames to run in headless mode");
    app.add_option("--content", content, "The resource folder (default: $KESTREL_CONTENT, else ./content)");
    app.add_flag("--persistent-save", Kestrel::GlobalCache::EnablePersistentSave.Value(),
                 "Keep the game state in the save file for this run (designers and testers)");
    app.add_option("--data-dir", Kestrel::ESaveSystem::SaveFolder.Value(),
                   "Folder of the save file (default: $KESTREL_DATA_DIR, else the user's data folder)")
        ->check(CLI::Validator(
            [](std::string& folder) { return folder.empty() ? std::string("the folder name is empty") : ""; },
            "DIR"));
    app.add_flag("--watch", watchContent,
                 "Check each content file that changes while the game runs and show the change at once, the "
                 "game's state kept (or the check's findings, the game going on as it was)");
    std::string screen;
    app.add_option(
        "--open", screen,
        "Open a screen after the first scene: a registered one (ToolkitSample) or a template path");
    std::string script;
    std::string screenshot;
    app.add_option("--script", script, "Play a script of commands in headless mode (instead of --frames)")
        ->needs(headlessFlag);
    app.add_flag_callback(
        "--script-help",
        [] {
            std::cout << Platform::ScriptRunner::CommandTable();
            throw CLI::Success();
        },
        "Print the commands of a script (a Markdown table) and exit");
    app.add_option("--screenshot", screenshot, "Write the last frame of a headless run to this PNG file")
        ->needs(headlessFlag);
    std::string pictures;
    app.add_option("--keep-pictures", pictures,
                   "Keep the SVG pictures of a headless run's last frame in this folder, as a first launch "
                   "keeps its own (the build makes the pictures beside the game so)")
        ->needs(headlessFlag);
    std::string logLevel = "info";
    app.add_option("--log-level", logLevel,
                   "Least level of log lines on the console: debug (the game's progress notes), info, "
                   "warning or error")
        ->envname("KESTREL_LOG_LEVEL")
        ->check(CLI::IsMember({"debug", "info", "warning", "error"}));
    long long monkey = -1;
    AddWholeNumber(app, "--monkey", monkey, 0LL,
                   "Play this many random actions in headless mode and print what they found (with --seed "
                   "to replay a run)")
        ->needs(headlessFlag)
        ->excludes("--script")
        ->excludes("--open");
    std::string sizeText;
    app.add_option("--size", sizeText,
                   "Size of the window, or of a headless run's screenshots, as WIDTHxHEIGHT (1080x608); the "
                   "picture keeps its portrait shape in it")
        ->check(CLI::Validator(
            [](std::string& text) {
                return ParseWindowSize(text) ? std::string()
                                             : "expected WIDTHxHEIGHT, each from 1 to " +
                                                   std::to_string(maxWindowSide) + " pixels";
            },
            "WIDTHxHEIGHT"));
    std::uint64_t seed = 0;
    CLI::Option* seedOption =
        AddWholeNumber(app, "--seed", seed, std::uint64_t{0},
                       "Seed of every random choice, so that a run can be played again");
    CLI11_PARSE(app, argc, argv);

    if (Kestrel::GlobalCache::EnablePersistentSave)
        if (const Platform::SaveFileStatus ready =
                Platform::SaveFile::PrepareFolder(Kestrel::ESaveSystem::SaveFolder);
            !ready.Ok()) {
            std::cerr << "kestrel: cannot keep the save in "
                      << Platform::EscapeControl(Kestrel::ESaveSystem::SaveFolder.string()) << ": "
                      << Platform::EscapeControl(ready.message) << " (choose another with --data-dir DIR)\n";
            return 2;
        }

    if (seedOption->count() > 0)
        Platform::Random::SetSeed(seed);
    Platform::Log::SetConsoleLevel(*Platform::LogLevelFromName(logLevel));

    Platform::Resources::SetRoot(content);
    Kestrel::GameSettings::Load();
    Kestrel::ComposeGame(screen.empty() ? Kestrel::GameOpening::StartMenu : Kestrel::GameOpening::Room);
    Platform::ToolkitSample::Register();
    const WindowSize size = sizeText.empty() ? WindowSize{} : *ParseWindowSize(sizeText);
    const int code = !headless     ? RunWindowed(screen, size)
                     : monkey >= 0 ? RunMonkey(monkey)
                                   : RunHeadless(frames, screen, script, screenshot, pictures, size);
    // A save asked for in the last frames is on disk before the process ends.
    Kestrel::ESaveSystem::Flush();
    return code;
}
