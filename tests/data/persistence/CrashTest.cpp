#include "CrashRecord.h"
#include "testkit/TemporaryFolder.h"

#include "data/ESaveSystem.h"
#include "platform/save/SaveFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <sstream>
#include <string>
#include <thread>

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

// Starts the writer on the folder, kills it `delay` after it has reported `saves` finished
// saves (so the moment follows the writer's own pace) and returns the last step it reported
// as saved (-1 for none).
int RunAndKill(const std::filesystem::path& folder, int saves, std::chrono::microseconds delay) {
    int output[2];
    if (pipe(output) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const std::string writer = CRASH_WRITER;
    const std::string folderText = folder.string();
    char* arguments[] = {const_cast<char*>(writer.c_str()), const_cast<char*>(folderText.c_str()), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, writer.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    EXPECT_EQ(spawned, 0);
    std::string reported;
    if (spawned == 0) {
        ReadLines(output[0], reported, 1 + saves);
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
    }
    char buffer[4096];
    for (ssize_t n; (n = read(output[0], buffer, sizeof buffer)) > 0;)
        reported.append(buffer, static_cast<std::size_t>(n));
    close(output[0]);
    int last = -1;
    const std::size_t ready = reported.find("ready\n");
    if (ready == std::string::npos)
        return -1;
    std::istringstream lines(reported.substr(ready + 6));
    for (int step; lines >> step;)
        last = std::max(last, step);
    return last;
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

} // namespace
