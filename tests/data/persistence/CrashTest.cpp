#include "CrashRecord.h"
#include "testkit/TemporaryFolder.h"

#include "data/ESaveSystem.h"
#include "platform/save/SaveFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using Kestrel::Data::GlobalCacheData;

namespace {

// Reads what the writer printed until it holds `lines` lines or the writer ends.
void ReadLines(int fd, std::string& output, long lines) {
    char buffer[4096];
    while (std::count(output.begin(), output.end(), '\n') < lines) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 30'000) <= 0)
            return;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return;
        output.append(buffer, static_cast<std::size_t>(n));
    }
}

// A writer process on a folder, its standard output on a pipe and its standard error in a file
// when one is given (else the test's own).
class Writer {
public:
    explicit Writer(const std::filesystem::path& folder, const std::filesystem::path& errors = {}) {
        int output[2];
        if (pipe(output) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        if (!errors.empty())
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::string writer = CRASH_WRITER;
        const std::string folderText = folder.string();
        char* arguments[] = {const_cast<char*>(writer.c_str()), const_cast<char*>(folderText.c_str()),
                             nullptr};
        const int spawned = posix_spawn(&pid_, writer.c_str(), &actions, nullptr, arguments, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(output[1]);
        EXPECT_EQ(spawned, 0);
        if (spawned != 0)
            pid_ = -1;
        fd_ = output[0];
    }
    ~Writer() {
        Kill();
        close(fd_);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool Started() const { return pid_ > 0; }
    // Waits until the writer has printed `lines` lines in all, or has ended.
    void ReadLines(long lines) { ::ReadLines(fd_, reported_, lines); }
    void Kill() {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        char buffer[4096];
        for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;)
            reported_.append(buffer, static_cast<std::size_t>(n));
    }
    // The last step it reported as saved (-1 for none), and how many save loops failed.
    int LastSaved() const { return Steps().first; }
    int Failed() const { return Steps().second; }
    int Saved() const {
        return static_cast<int>(std::count(reported_.begin(), reported_.end(), '\n')) - 1 - Failed();
    }

private:
    std::pair<int, int> Steps() const {
        const std::size_t ready = reported_.find("ready\n");
        if (ready == std::string::npos)
            return {-1, 0};
        std::istringstream lines(reported_.substr(ready + 6));
        int last = -1;
        int failed = 0;
        for (std::string line; std::getline(lines, line);)
            if (line == "failed")
                ++failed;
            else if (!line.empty())
                last = std::max(last, std::stoi(line));
        return {last, failed};
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    std::string reported_;
};

// Starts the writer on the folder, kills it `delay` after it has reported `saves` finished
// saves (so the moment follows the writer's own pace) and returns the last step it reported
// as saved (-1 for none).
int RunAndKill(const std::filesystem::path& folder, int saves, std::chrono::microseconds delay) {
    Writer writer(folder);
    if (!writer.Started())
        return -1;
    writer.ReadLines(1 + saves);
    std::this_thread::sleep_for(delay);
    writer.Kill();
    return writer.LastSaved();
}

TEST(SaveCrashTest, AKilledWriterAlwaysLeavesTheLastOrAnEarlierCompleteRecord) {
    TemporaryFolder folder;
    Platform::SaveFileSettings settings;
    settings.folder = folder.Path();
    settings.password = Kestrel::ESaveSystem::SavePassword;
    settings.keyDerivationIterations = 1000;

    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> saves(0, 3);
    std::uniform_int_distribution<int> delayMicroseconds(0, 5'000);
    int confirmed = -1;
    int loaded = -1;
    constexpr int kills = 200;
    for (int round = 0; round < kills; ++round) {
        const int savesBeforeKill = saves(random);
        const std::chrono::microseconds delay(delayMicroseconds(random));
        confirmed = std::max(confirmed, RunAndKill(folder.Path(), savesBeforeKill, delay));

        std::string json;
        bool found = false;
        const Platform::SaveFileStatus status =
            Platform::SaveFile::Load(Kestrel::ESaveSystem::SaveFilePath, "SceneData", json, found, settings);
        ASSERT_TRUE(status.Ok()) << "round " << round << ": " << status.message;
        if (confirmed >= 0) {
            ASSERT_TRUE(found) << "round " << round << ": a confirmed save vanished";
        }
        if (!found)
            continue;
        GlobalCacheData record;
        std::string error;
        ASSERT_TRUE(GlobalCacheData::FromJson(json, record, error)) << "round " << round << ": " << error;
        const int step = CrashRecordStep(record);
        ASSERT_GE(step, 0) << "round " << round << ": the stored record is not one complete step";
        ASSERT_GE(step, confirmed) << "round " << round << ": older than a confirmed save";
        ASSERT_GE(step, loaded) << "round " << round << ": the file went back in time";
        loaded = step;
    }
    EXPECT_GT(confirmed, 0) << "the writer never finished a save before it was killed";
    RecordProperty("kills", kills);
    RecordProperty("lastStep", loaded);
}

TEST(SaveCrashTest, WritersOnOneFolderNeverDamageTheSaveNorShowAReaderAnEmptyOne) {
    TemporaryFolder folder;
    const std::filesystem::path data = folder.Path() / "data";
    Platform::SaveFileSettings settings;
    settings.folder = data;
    settings.password = Kestrel::ESaveSystem::SavePassword;
    settings.keyDerivationIterations = 1000;
    const std::filesystem::path save = data / Kestrel::ESaveSystem::SaveFilePath.Value();

    constexpr int writerCount = 3;
    std::vector<std::unique_ptr<Writer>> writers;
    for (int i = 0; i < writerCount; ++i) {
        writers.push_back(std::make_unique<Writer>(data, folder.Path() / ("errors" + std::to_string(i))));
        ASSERT_TRUE(writers.back()->Started());
    }
    // The writers' loops overlap for a while, and a reader keeps reading the file as a game
    // starting on the folder would.
    int reads = 0;
    int emptyReads = 0;
    int damagedReads = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < end) {
        std::error_code error;
        if (const auto size = std::filesystem::file_size(save, error); !error && size == 0)
            ++emptyReads;
        std::string json;
        bool found = false;
        if (Platform::SaveFile::Load(Kestrel::ESaveSystem::SaveFilePath, "SceneData", json, found, settings)
                .fault == Platform::SaveFileFault::Damaged)
            ++damagedReads;
        ++reads;
    }
    int saved = 0;
    for (int i = 0; i < writerCount; ++i) {
        writers[static_cast<std::size_t>(i)]->Kill();
        const Writer& writer = *writers[static_cast<std::size_t>(i)];
        std::ifstream errors(folder.Path() / ("errors" + std::to_string(i)));
        const std::string faults{std::istreambuf_iterator<char>(errors), {}};
        EXPECT_EQ(writer.Failed(), 0) << "writer " << i << ": " << faults;
        // Every fault of the save speaks of the save (存档) or of saving (保存).
        EXPECT_TRUE(faults.find("存档") == std::string::npos && faults.find("保存") == std::string::npos)
            << "writer " << i << ": " << faults;
        EXPECT_GT(writer.Saved(), 0) << "writer " << i << " never finished a save";
        saved += writer.Saved();
    }
    EXPECT_EQ(emptyReads, 0) << "of " << reads << " reads";
    EXPECT_EQ(damagedReads, 0) << "of " << reads << " reads";
    std::cout << writerCount << " writers, " << saved << " saves, " << reads << " reads" << std::endl;
    RecordProperty("saves", saved);
    RecordProperty("reads", reads);
}

} // namespace
