#include "game/PlayerMachine.h"

#include "testkit/FixturePath.h"

#include "data/ESaveSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Settings of the environment that would send the game elsewhere than the machine's folders.
constexpr std::array<std::string_view, 4> replacedSettings{
    "HOME=", "XDG_DATA_HOME=", "KESTREL_DATA_DIR=", "KESTREL_CONTENT="};

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::optional<nlohmann::json> ReadDump(const std::filesystem::path& dump) {
    std::ifstream in(dump);
    if (!in)
        return std::nullopt;
    nlohmann::json value = nlohmann::json::parse(in, nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

} // namespace

GameProcess::GameProcess(const std::vector<std::string>& arguments, const std::filesystem::path& workFolder,
                         const std::filesystem::path& home, const std::filesystem::path& output) {
    std::vector<std::string> argumentTexts = arguments;
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        if (std::none_of(replacedSettings.begin(), replacedSettings.end(),
                         [&](std::string_view name) { return std::string_view(*entry).starts_with(name); }))
            environment.emplace_back(*entry);
    environment.push_back("HOME=" + home.string());
    std::vector<char*> argv = Pointers(argumentTexts);
    std::vector<char*> envp = Pointers(environment);
    const std::string work = workFolder.string();
    const std::string outputFile = output.string();
    pid_ = fork();
    if (pid_ == 0) {
        // Only calls that are safe between fork and exec.
        const int fd = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || chdir(work.c_str()) != 0 || dup2(fd, STDOUT_FILENO) < 0 || dup2(fd, STDERR_FILENO) < 0)
            _exit(127);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    ended_ = pid_ < 0;
}

GameProcess::~GameProcess() {
    if (Running())
        Kill();
}

bool GameProcess::Running() {
    if (!ended_ && waitpid(pid_, &status_, WNOHANG) == pid_)
        ended_ = true;
    return !ended_;
}

bool GameProcess::Wait(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (Running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            Kill();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void GameProcess::Kill() {
    if (ended_)
        return;
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
    ended_ = true;
}

bool GameProcess::Killed() const {
    return ended_ && pid_ > 0 && WIFSIGNALED(status_) && WTERMSIG(status_) == SIGKILL;
}

int GameProcess::ExitCode() const {
    return ended_ && pid_ > 0 && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

PlayerMachine::PlayerMachine()
    : data_(root_.Path() / "data"), work_(root_.Path() / "work"), home_(root_.Path() / "home"),
      output_(root_.Path() / "output.txt") {
    for (const std::filesystem::path& folder : {data_, work_, home_})
        std::filesystem::create_directory(folder);
}

std::unique_ptr<GameProcess> PlayerMachine::Launch(const std::string& script,
                                                   const std::vector<std::string>& options) const {
    std::vector<std::string> arguments{KESTREL,      "--headless",
                                       "--content",  Testkit::ContentPath(),
                                       "--script",   Testkit::FixturePath("saved_game/" + script),
                                       "--data-dir", data_.string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return std::make_unique<GameProcess>(arguments, work_, home_, output_);
}

testing::AssertionResult PlayerMachine::Play(const std::string& script,
                                             const std::vector<std::string>& options) const {
    const std::unique_ptr<GameProcess> game = Launch(script, options);
    if (!game->Wait(playLimit))
        return testing::AssertionFailure() << script << " still ran after " << playLimit.count() << " s";
    if (game->ExitCode() != 0)
        return testing::AssertionFailure() << script << " ended with " << game->ExitCode() << ":\n"
                                           << Output();
    return testing::AssertionSuccess();
}

std::string PlayerMachine::Output() const {
    std::ifstream in(output_);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Platform::SaveFileStatus PlayerMachine::LoadSaved(bool& found, Kestrel::Data::GlobalCacheData& record) const {
    Platform::SaveFileSettings settings;
    settings.folder = data_;
    settings.password = Kestrel::ESaveSystem::SavePassword;
    std::string json;
    Platform::SaveFileStatus status = Platform::SaveFile::Load(
        Kestrel::ESaveSystem::SaveFilePath, Kestrel::ESaveSystem::key, json, found, settings);
    std::string error;
    if (status.Ok() && found && !Kestrel::Data::GlobalCacheData::FromJson(json, record, error))
        return {Platform::SaveFileFault::Damaged, "the stored record cannot be read: " + error};
    record.Init();
    return status;
}

std::vector<std::string> PlayerMachine::Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<Kestrel::Data::GlobalCacheData> PlayerMachine::DumpedRecord(const std::filesystem::path& dump) {
    const std::optional<nlohmann::json> value = ReadDump(dump);
    if (!value || !value->contains("state") || !(*value)["state"].contains("record"))
        return std::nullopt;
    Kestrel::Data::GlobalCacheData record;
    std::string error;
    if (!Kestrel::Data::GlobalCacheData::FromJson((*value)["state"]["record"].dump(), record, error))
        return std::nullopt;
    return record;
}

std::optional<std::vector<std::string>> PlayerMachine::DumpedLog(const std::filesystem::path& dump) {
    const std::optional<nlohmann::json> value = ReadDump(dump);
    if (!value || !value->contains("log"))
        return std::nullopt;
    std::vector<std::string> messages;
    for (const nlohmann::json& entry : (*value)["log"])
        messages.push_back(entry.value("level", "") + ": " + entry.value("message", ""));
    return messages;
}
