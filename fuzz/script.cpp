// The script runner on arbitrary script text, on a fresh headless host per input with the game's
// content and the game's state view. Screenshots and dumps go to fixed files of a private
// temporary folder whatever path the script names, and waits longer than a few seconds are
// skipped so that a run stays short; counts too large to run at all still reach the runner,
// which must refuse them.

#include "FuzzFolder.h"

#include "game/GameContent.h"
#include "game/GameStateView.h"
#include "platform/content/Resources.h"
#include "platform/host/HeadlessHost.h"
#include "platform/runtime/Log.h"
#include "platform/tools/ScriptRunner.h"
#include "platform/tools/ToolkitSample.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A wait or frame count that is valid but would take long to play; larger ones reach the runner.
bool Slow(std::string_view command, std::string_view argument) {
    if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"')
        argument = argument.substr(1, argument.size() - 2);
    const std::string number(argument);
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    const double longest = command == "frames" ? 120 : 2;
    const double most =
        static_cast<double>(Platform::ScriptRunner::maxFrames) / (command == "frames" ? 1 : 60);
    return std::isfinite(value) && value > longest && value <= most;
}

// The line as the fuzz target plays it.
std::string Confined(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    const auto space = trimmed.find_first_of(" \t");
    const std::string_view command = trimmed.substr(0, space);
    const std::string_view argument = space == std::string_view::npos ? "" : Trim(trimmed.substr(space));
    if (command == "screenshot" || command == "dump")
        return std::string(command) + " " +
               (FuzzFolder() / (command == "dump" ? "dump.json" : "shot.png")).string();
    if ((command == "wait" || command == "frames") && Slow(command, argument))
        return "# skipped";
    if (command == "wait-until" && Slow(command, argument.substr(0, argument.find_first_of(" \t"))))
        return "# skipped";
    return std::string(line);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::Log::SetConsoleEnabled(false);
    Kestrel::RegisterGameContent();
    Platform::ToolkitSample::Register();
    Platform::Resources::SetRoot(KESTREL_CONTENT_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string script;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        script += Confined(text.substr(0, newline));
        script += '\n';
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    }
    // As in the game, a first scene is active before the script starts.
    Platform::HeadlessHost host;
    host.GetRuntime().SetActiveScene(host.GetRuntime().CreateScene("Fuzz"));
    Platform::ScriptRunner runner(host);
    runner.SetGameState({&Kestrel::GameStateView::Value, &Kestrel::GameStateView::Json});
    runner.Run(script);
    return 0;
}
