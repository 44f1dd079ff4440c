#pragma once

#include "testkit/TemporaryFolder.h"

#include "data/GlobalCacheData.h"
#include "platform/save/SaveFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

// One launch of the game executable, headless, as a child process. A child still running when
// it goes is killed.
class GameProcess {
public:
    GameProcess(const std::vector<std::string>& arguments, const std::filesystem::path& workFolder,
                const std::filesystem::path& home, const std::filesystem::path& output);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Reaps the child once it has ended.
    bool Running();
    // Waits until the child ends; false when it is still running after `limit` (it is then killed).
    bool Wait(std::chrono::milliseconds limit);
    // SIGKILL, then reaps the child.
    void Kill();
    // Whether SIGKILL ended the child (it may have ended on its own before).
    bool Killed() const;
    // The exit code of a child that ended by itself, else -1.
    int ExitCode() const;

private:
    pid_t pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
};

// The options of a launch that reads and writes its save.
inline const std::vector<std::string> persistentSave{"--persistent-save"};

// A player's machine for the game: a home, a save folder and a working folder (where a script's
// dumps land) in one temporary folder, and the game on the real content/ with the scripts of
// tests/fixtures/saved_game.
class PlayerMachine {
public:
    PlayerMachine();

    const std::filesystem::path& DataFolder() const { return data_; }
    const std::filesystem::path& WorkFolder() const { return work_; }
    const std::filesystem::path& Home() const { return home_; }

    // Starts `kestrel --headless --content content --script SCRIPT --data-dir DATA OPTIONS…`, with
    // HOME at the machine's home and no other data folder setting.
    std::unique_ptr<GameProcess> Launch(const std::string& script,
                                        const std::vector<std::string>& options) const;
    // Plays the script to its end: success when the game ends with 0 within the time limit.
    testing::AssertionResult Play(const std::string& script, const std::vector<std::string>& options) const;
    // What the last launch printed.
    std::string Output() const;
    // The record in the save folder's file, read as the game reads it; `found` false without one.
    Platform::SaveFileStatus LoadSaved(bool& found, Kestrel::Data::GlobalCacheData& record) const;
    // The names in a folder, sorted.
    static std::vector<std::string> Names(const std::filesystem::path& folder);
    // The record that a dump of the work folder shows.
    static std::optional<Kestrel::Data::GlobalCacheData> DumpedRecord(const std::filesystem::path& dump);
    // The log of a dump, one "level: message" a line.
    static std::optional<std::vector<std::string>> DumpedLog(const std::filesystem::path& dump);

    // Long enough for a whole play-through under the thread sanitizer.
    static constexpr std::chrono::seconds playLimit{180};

private:
    TemporaryFolder root_;
    std::filesystem::path data_;
    std::filesystem::path work_;
    std::filesystem::path home_;
    std::filesystem::path output_;
};
