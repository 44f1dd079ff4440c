/*
 * Runs one designer task on game content from the command line: checking, formatting, writing the
 * nodes model, installing components or searching for the way to victory. main reads the arguments
 * into shared variables, and the function of the parsed subcommand returns the exit code: 0 for
 * success, 1 for something found or refused, 2 for a task that could not run. Functions that take
 * a folder test it, then register the game's content and set the resource root, because the calls
 * that follow rely on that global state. Results go to the standard output, summaries and failures
 * to the standard error.
 */
#include "game/ComposeGame.h"
#include "game/FolderFindings.h"
#include "game/GameContent.h"
#include "game/solve/GameModel.h"
#include "game/solve/GameSolver.h"
#include "platform/behavior/NodesModel.h"
#include "platform/content/ContentFormatter.h"
#include "platform/content/ContentIssues.h"
#include "platform/content/IssuePosition.h"
#include "platform/content/Resources.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "ui/interaction/InteractionInstall.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

namespace {

enum class Output { Text, Json };

// Each finding as editors and CI read it, "folder/file:line:column: error: message (/json/pointer)",
// or for `Output::Json` as the "findings" of `document`, which then goes to the standard output.
void PrintFindings(const std::string& folder, const std::vector<Platform::ContentIssue>& findings,
                   Output format, nlohmann::ordered_json document = nlohmann::ordered_json::object()) {
    // Starts as an array, so that a run without findings still gives "findings": [] and not null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Platform::ContentIssue& finding : findings) {
        // Findings name their file relative to the folder: "content" and "Scenes/Main.json" give
        // "content/Scenes/Main.json", with forward slashes on every platform.
        const std::string file = (std::filesystem::path(folder) / finding.file).generic_string();
        const Platform::TextPosition at = Platform::IssuePosition::Of(finding, folder);
        if (format == Output::Text) {
            std::cout << Platform::IssuePosition::EditorText(finding, file, at) << "\n";
            // Text goes out line by line, so `list` stays empty and `document` is not used in this
            // format.
            continue;
        }
        // Any level other than Warning is written as "error".
        list.push_back({{"file", file},
                        {"line", at.line},
                        {"column", at.column},
                        {"level", finding.level == Platform::IssueLevel::Warning ? "warning" : "error"},
                        {"message", finding.message},
                        {"where", finding.where}});
    }
    // Printed once after the loop, so the standard output holds a single JSON document.
    if (format == Output::Json) {
        // Added last, and the ordered JSON type keeps that order: Solve's "states", "found" and
        // "steps" come before "findings".
        document["findings"] = std::move(list);
        // Content may hold bytes that are not UTF-8 (a crafted name): they are replaced, not thrown on.
        std::cout << document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    }
}

// Prints every problem of the resource folder (PrintFindings); 1 when there is one.
int Check(const std::string& folder, Output format) {
    // A missing path and a plain file both end here with 2, which keeps 1 for content that was
    // read and has problems.
    if (!std::filesystem::is_directory(folder)) {
        std::cerr << "kestrel-tool check: " << folder << " is not a folder\n";
        return 2;
    }
    // Keeps log lines off the console, where they would mix with the findings.
    Platform::Log::SetConsoleEnabled(false);
    Kestrel::RegisterGameContent();
    Platform::Resources::SetRoot(folder);
    // Takes no folder: it depends on the registration and the root set just above, so those two
    // calls must stay before it.
    const Kestrel::FolderFindings checked = Kestrel::FolderFindings::Check();
    // Refers into `checked`, which therefore has to stay alive until the return.
    const std::vector<Platform::ContentIssue>& issues = checked.findings;
    PrintFindings(folder, issues, format);
    // On the standard error, so that the JSON on the standard output can still be parsed when it
    // is piped.
    std::cerr << "kestrel-tool check: " << checked.files << " files, " << issues.size()
              << (issues.size() == 1 ? " problem\n" : " problems\n");
    // Warnings count here too: a single warning gives 1, whereas Solve returns 1 only for errors.
    return issues.empty() ? 0 : 1;
}

// Writes the tree nodes model of every registered node kind, for tree editors, to `file` or to
// the standard output.
int Nodes(const std::string& file, bool builtIns) {
    Platform::Log::SetConsoleEnabled(false);
    // No resource root is needed, as the model is made from the registered node kinds and not from
    // a folder.
    Kestrel::RegisterGameContent();
    using Model = Platform::BehaviorTree::NodesModel;
    const std::string model = Model::Write(builtIns ? Model::BuiltIns::Include : Model::BuiltIns::Leave);
    if (file.empty()) {
        std::cout << model;
        return 0;
    }
    // Binary mode keeps the model's line ends as they are on every platform, and an earlier file
    // is replaced.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << model;
    // A failed open leaves the stream in a failed state in which the insertion writes nothing, so
    // this one test covers the opening as well.
    if (!out) {
        std::cerr << "kestrel-tool nodes: cannot write " << file << "\n";
        return 2;
    }
    return 0;
}

// Rewrites the templates, scenes and records of the folder in their canonical form, or with `checkOnly`
// names the files that differ from it; 1 when a file differs (checking) or cannot be formatted.
int Format(const std::string& folder, bool checkOnly) {
    if (!std::filesystem::is_directory(folder)) {
        std::cerr << "kestrel-tool format: " << folder << " is not a folder\n";
        return 2;
    }
    Platform::Log::SetConsoleEnabled(false);
    Kestrel::RegisterGameContent();
    Platform::Resources::SetRoot(folder);
    // The argument says whether to write, hence the negation: with --check the files stay
    // untouched.
    const Platform::FormatReport report = Platform::ContentFormatter::FormatFolder(!checkOnly);
    for (const std::string& file : report.differing)
        std::cout << file << (checkOnly ? ": not in canonical form\n" : ": rewritten\n");
    for (const std::string& failure : report.failures)
        std::cout << failure << "\n";
    std::cerr << "kestrel-tool format: " << report.files << " files, " << report.differing.size()
              << (checkOnly ? " to format" : " rewritten") << ", " << report.failures.size()
              << " not formatted\n";
    // Differing files are a fault only when checking. With three differing files and no failures,
    // --check gives 1, while a rewriting run gives 0 because the three are its finished work. A
    // failure gives 1 either way.
    const bool differs = checkOnly && !report.differing.empty();
    return differs || !report.failures.empty() ? 1 : 0;
}

// Runs an installer operation on an object of a template or scene of the folder and writes the
// file back when the object changed, printing what the installer said; 1 when it refused or the
// check found an error, 2 when the operation could not run.
int Install(const std::string& folder, const std::string& operation, const std::string& file,
            const std::string& objectPath) {
    if (!std::filesystem::is_directory(folder)) {
        std::cerr << "kestrel-tool install: " << folder << " is not a folder\n";
        return 2;
    }
    Platform::Log::SetConsoleEnabled(false);
    Kestrel::RegisterGameContent();
    Platform::Resources::SetRoot(folder);
    // Named although nothing refers to it again, so that it lives until the function returns; an
    // unnamed temporary would be gone before the installer runs.
    const Platform::Runtime runtime;
    const auto outcome = Kestrel::Tool::InteractionInstall::Run(operation, file, objectPath);
    // No outcome means the operation could not run at all, which gives 2. An operation that ran
    // and refused has an outcome, and its messages decide between 0 and 1.
    if (!outcome) {
        std::cerr << "kestrel-tool install: " << outcome.error() << "\n";
        return 2;
    }
    bool refused = false;
    for (const Platform::LogEntry& entry : outcome->messages) {
        // Once set it stays set: an error followed by a warning still counts as refused.
        refused = refused || entry.level == Platform::LogLevel::Error;
        const char* level = entry.level == Platform::LogLevel::Error     ? "error: "
                            : entry.level == Platform::LogLevel::Warning ? "warning: "
                                                                         : "";
        std::cout << objectPath << ": " << level << entry.message << "\n";
    }
    // Whether the file was written and whether the operation refused are reported apart: this line
    // follows `written`, the exit code follows the messages.
    std::cerr << "kestrel-tool install: " << file << (outcome->written ? " written\n" : " unchanged\n");
    return refused ? 1 : 0;
}

// Searches the game of the folder for its shortest way from the start menu to the victory screen,
// prints it as numbered steps and what stands in the way, and writes it as a script to
// `scriptFile` when one is named; 1 when a finding is an error.
int Solve(const std::string& folder, const std::string& scriptFile, Output format) {
    if (!std::filesystem::is_directory(folder)) {
        std::cerr << "kestrel-tool solve: " << folder << " is not a folder\n";
        return 2;
    }
    Platform::Log::SetConsoleEnabled(false);
    Kestrel::RegisterGameContent();
    Platform::Resources::SetRoot(folder);
    const Platform::Runtime runtime;
    // Handed to both the model's building and the search, so it is printed only after both have
    // run.
    std::vector<Platform::ContentIssue> findings;
    const Kestrel::Solve::GameModel model = Kestrel::Solve::GameModel::Build(findings);
    const Kestrel::Solve::Solution solution = Kestrel::Solve::GameSolver(model).Solve(findings);
    if (solution.found && format == Output::Text) {
        // Adding 0.5 before the cut rounds to the nearest second: 12.4 gives 12 and 12.5 gives 13.
        std::cout << "最短的出路，共 " << solution.steps.size() << " 步，约 "
                  << static_cast<int>(solution.Seconds() + 0.5) << " 秒：\n";
        for (std::size_t i = 0; i < solution.steps.size(); ++i)
            std::cout << i + 1 << ". " << solution.steps[i].text << "\n";
        // A negative limit means there is no countdown to report; the JSON below leaves out
        // "countdown" by the same test.
        if (solution.countdownLimit >= 0)
            std::cout << "倒计时开始后约 " << static_cast<int>(solution.countdownSeconds + 0.5)
                      << " 秒打开门锁，限时 " << solution.countdownLimit << " 秒。\n";
    }
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    document["states"] = solution.states;
    document["found"] = solution.found;
    // Set as an array before the loop, so that a search without steps gives [] here.
    document["steps"] = nlohmann::ordered_json::array();
    for (const Kestrel::Solve::SolutionStep& step : solution.steps)
        document["steps"].push_back({{"text", step.text}, {"seconds", step.seconds}});
    if (solution.countdownLimit >= 0)
        document["countdown"] = {{"seconds", solution.countdownSeconds}, {"limit", solution.countdownLimit}};
    PrintFindings(folder, findings, format, std::move(document));
    // Only errors make the command fail; with warnings alone it still returns 0.
    const bool failed = std::ranges::any_of(
        findings, [](const Platform::ContentIssue& f) { return f.level == Platform::IssueLevel::Error; });
    // The file is opened only when a way was found, so a search without one leaves an earlier
    // script as it was.
    if (!scriptFile.empty() && solution.found) {
        std::ofstream out(scriptFile, std::ios::binary | std::ios::trunc);
        out << solution.Script();
        if (!out) {
            std::cerr << "kestrel-tool solve: cannot write " << scriptFile << "\n";
            // Takes precedence over `failed`, and the summary is not printed.
            return 2;
        }
    }
    std::cerr << "kestrel-tool solve: " << solution.states << " states, "
              << (solution.found ? "a way out" : "no way out") << ", " << findings.size()
              << (findings.size() == 1 ? " finding\n" : " findings\n");
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Kestrel designer tools"};
    // Exactly one subcommand has to be given; none or two is a parse error.
    app.require_subcommand(1);
    // Shared by check, format, install and solve. Only one of them runs, and the default stays
    // when it is given no folder.
    std::string folder = "content";
    CLI::App* check =
        app.add_subcommand("check", "Check every template, scene, record and story of a resource folder, "
                                    "and the game across them (items, plots and puzzle screens they name)");
    check->add_option("DIR", folder, "The resource folder (default: content)");
    Output output = Output::Text;
    const std::map<std::string, Output> formats{{"text", Output::Text}, {"json", Output::Json}};
    const auto addFormat = [&](CLI::App* command) {
        // Turns the name into its enum value regardless of case, so "JSON" works like "json"; a
        // name outside `formats` is a parse error.
        command
            ->add_option("--format", output,
                         "text: file:line:column: level: message (/json/pointer); json: for tools")
            ->transform(CLI::CheckedTransformer(formats, CLI::ignore_case));
    };
    addFormat(check);
    std::string modelFile;
    bool builtIns = false;
    CLI::App* nodes =
        app.add_subcommand("nodes", "Write the <TreeNodesModel> of the story nodes for tree editors");
    nodes->add_option("-o,--output", modelFile, "The file to write (default: the standard output)");
    nodes->add_flag("--builtins", builtIns, "Include the built-in nodes, which editors know already");
    CLI::App* format = app.add_subcommand(
        "format", "Rewrite the templates, scenes and records of a resource folder in their canonical form");
    format->add_option("DIR", folder, "The resource folder (default: content)");
    bool checkOnly = false;
    format->add_flag("--check", checkOnly, "Only name the files that differ from it; exit 1 when one does");
    std::string operation;
    std::string file;
    std::string objectPath;
    CLI::App* install = app.add_subcommand(
        "install", "Install room components on an object of a template or scene, or check it, as the "
                   "interaction installer does; the file is written back when the object changed");
    install
        ->add_option("OPERATION", operation,
                     "InstallClickTip, InstallItemPickup, InstallDeskPuzzle, …, "
                     "AddHitImage, CheckInteractionObject")
        ->required();
    install->add_option("TEMPLATE", file, "The template or scene by resource path (UI/房间面板, Scenes/Main)")
        ->required();
    install->add_option("OBJECT_PATH", objectPath, "The object, from the root's name (面板/花瓶)")
        ->required();
    // An option here and not a positional DIR, because the three required positionals already take
    // the plain arguments in order.
    install->add_option("--content", folder, "The resource folder (default: content)");
    std::string scriptFile;
    CLI::App* solve = app.add_subcommand(
        "solve", "Search the game of a resource folder for its shortest way from the start menu to the "
                 "victory screen, and name what stands in the way");
    solve->add_option("DIR", folder, "The resource folder (default: content)");
    solve->add_option("--script", scriptFile,
                      "Write the way out as a script of the headless game to this file");
    addFormat(solve);
    // Returns from main on a parse error or a request for help, so the code below sees only
    // complete arguments.
    CLI11_PARSE(app, argc, argv);
    if (check->parsed())
        return Check(folder, output);
    if (nodes->parsed())
        return Nodes(modelFile, builtIns);
    if (format->parsed())
        return Format(folder, checkOnly);
    if (solve->parsed())
        return Solve(folder, scriptFile, output);
    if (install->parsed())
        return Install(folder, operation, file, objectPath);
    return 0;
}
