#include "testkit/TemporaryFolder.h"

#include "platform/save/SaveFile.h"
#include "testkit/Deadline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using Platform::SaveFile;
using Platform::SaveFileFault;
using Platform::SaveFileSettings;

namespace {

constexpr const char* fileName = "ZuvUvod.Pfile";

class SaveFileTest : public ::testing::Test {
protected:
    SaveFileTest() {
        settings.folder = folder.Path();
        settings.password = "ZuvUvod.Pfile";
        // Enough to exercise the derivation, low enough for hundreds of loads.
        settings.keyDerivationIterations = 1000;
    }

    std::filesystem::path FilePath() const { return folder.Path() / fileName; }
    // The names of the folder that are the save file's temporaries.
    std::vector<std::string> Temporaries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            if (const std::string name = entry.path().filename().string();
                name.starts_with("ZuvUvod.Pfile.tmp"))
                names.push_back(name);
        return names;
    }

    SaveFileFault LoadFault(const SaveFileSettings& with) const {
        std::string json;
        bool found = false;
        return SaveFile::Load(fileName, "SceneData", json, found, with).fault;
    }
    std::string Load(std::string_view key) const {
        std::string json;
        bool found = false;
        EXPECT_TRUE(SaveFile::Load(fileName, key, json, found, settings).Ok());
        EXPECT_TRUE(found);
        return json;
    }

    TemporaryFolder folder;
    SaveFileSettings settings;
};

TEST_F(SaveFileTest, StoresSeveralKeysInOneFileAndReadsThemBack) {
    ASSERT_TRUE(SaveFile::Save(fileName, "SceneData", R"({"Bag":{"Items":["钥匙"]}})", settings).Ok());
    ASSERT_TRUE(SaveFile::Save(fileName, "GlobalCacheData_extra", "[1,2,3]", settings).Ok());
    ASSERT_TRUE(SaveFile::Save(fileName, "SceneData", R"({"Set_FPS":2})", settings).Ok());

    EXPECT_EQ(Load("SceneData"), R"({"Set_FPS":2})");
    EXPECT_EQ(Load("GlobalCacheData_extra"), "[1,2,3]");
    bool found = true;
    EXPECT_TRUE(SaveFile::HasKey(fileName, "Other", found, settings).Ok());
    EXPECT_FALSE(found);
    EXPECT_TRUE(SaveFile::Exists(fileName, settings));
    EXPECT_TRUE(Temporaries().empty());

    bool deleted = false;
    EXPECT_TRUE(SaveFile::Delete(fileName, deleted, settings).Ok());
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(SaveFile::Exists(fileName, settings));
    EXPECT_TRUE(SaveFile::Delete(fileName, deleted, settings).Ok());
    EXPECT_FALSE(deleted);
}

TEST_F(SaveFileTest, AMissingFileOrKeyIsNoFault) {
    std::string json = "left over";
    bool found = true;
    EXPECT_TRUE(SaveFile::Load(fileName, "SceneData", json, found, settings).Ok());
    EXPECT_FALSE(found);
    EXPECT_TRUE(json.empty());
    EXPECT_FALSE(SaveFile::Exists(fileName, settings));
}

TEST_F(SaveFileTest, CreatesTheStorageFolderWhenItIsMissing) {
    settings.folder = folder.Path() / "kestrel" / "nested";
    EXPECT_TRUE(SaveFile::Save(fileName, "SceneData", "{}", settings).Ok());
    EXPECT_TRUE(SaveFile::Exists(fileName, settings));
}

TEST_F(SaveFileTest, RefusesNamesThatLeaveTheFolderAndValuesThatAreNotJson) {
    for (const char* name : {"", ".", "..", "../outside", "a/b", "a\\b"})
        EXPECT_EQ(SaveFile::Save(name, "SceneData", "{}", settings).fault, SaveFileFault::InvalidName)
            << name;
    EXPECT_EQ(SaveFile::Save(fileName, "SceneData", "{not json", settings).fault,
              SaveFileFault::InvalidValue);
    EXPECT_FALSE(SaveFile::Exists(fileName, settings));
}

TEST_F(SaveFileTest, WritesKeepTheSaltAndKeyButNeverTheNonce) {
    ASSERT_TRUE(SaveFile::Save(fileName, "SceneData", "1", settings).Ok());
    const auto first = ReadBytes(FilePath());
    ASSERT_TRUE(SaveFile::Save(fileName, "SceneData", "1", settings).Ok());
    const auto second = ReadBytes(FilePath());
    // Header: magic, version, derivation id, reserved, count (4), salt (16), nonce (12).
    const auto salt = [](const std::vector<unsigned char>& bytes) {
        return std::vector<unsigned char>(bytes.begin() + 12, bytes.begin() + 28);
    };
    const auto nonce = [](const std::vector<unsigned char>& bytes) {
        return std::vector<unsigned char>(bytes.begin() + 28, bytes.begin() + 40);
    };
    EXPECT_EQ(salt(first), salt(second));
    EXPECT_NE(nonce(first), nonce(second));
    EXPECT_NE(first, second);

    // A new derivation count starts a new salt.
    settings.keyDerivationIterations = 2000;
    ASSERT_TRUE(SaveFile::Save(fileName, "SceneData", "1", settings).Ok());
    EXPECT_NE(salt(ReadBytes(FilePath())), salt(second));
    EXPECT_EQ(Load("SceneData"), "1");
}

TEST_F(SaveFileTest, DamagedForeignEmptyAndWrongPasswordFilesAreRejected) {
    ASSERT_TRUE(SaveFile::Save(fileName, "SceneData", R"({"IsAd":true})", settings).Ok());
    const auto good = ReadBytes(FilePath());
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    auto truncated = good;
    truncated.resize(good.size() / 2);
    auto headerOnly = good;
    headerOnly.resize(40);
    auto lastByteMissing = good;
    lastByteMissing.pop_back();
    auto otherVersion = good;
    otherVersion[4] = 2;
    auto hugeCount = good;
    hugeCount[11] = 0xFF;
    const std::string foreignText = "{\"SceneData\":{}}";
    const std::vector<Case> cases = {
        {"empty", {}},
        {"truncated", truncated},
        {"header only", headerOnly},
        {"last byte missing", lastByteMissing},
        {"foreign", std::vector<unsigned char>(foreignText.begin(), foreignText.end())},
        {"other version", otherVersion},
        {"huge derivation count", hugeCount},
    };
    for (const Case& c : cases) {
        WriteBytes(FilePath(), c.bytes);
        EXPECT_EQ(LoadFault(settings), SaveFileFault::Damaged) << c.name;
        bool found = true;
        EXPECT_EQ(SaveFile::HasKey(fileName, "SceneData", found, settings).fault, SaveFileFault::Damaged)
            << c.name;
        // A store into a file it cannot read leaves the file alone for the caller to decide.
        EXPECT_EQ(SaveFile::Save(fileName, "SceneData", "{}", settings).fault, SaveFileFault::Damaged)
            << c.name;
        EXPECT_EQ(ReadBytes(FilePath()), c.bytes) << c.name;
    }

    WriteBytes(FilePath(), good);
    SaveFileSettings otherPassword = settings;
    otherPassword.password = "another password";
    EXPECT_EQ(LoadFault(otherPassword), SaveFileFault::Damaged);
    EXPECT_EQ(LoadFault(settings), SaveFileFault::None);
}

TEST_F(SaveFileTest, WhatIsNotARegularFileIsDamagedAndNeverWaitedOn) {
    const std::filesystem::path elsewhere = folder.Path() / "elsewhere";
    ASSERT_TRUE(SaveFile::Save("elsewhere", "SceneData", "{}", settings).Ok());
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"named pipe", [](const auto& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); },
         "the save file is a named pipe (FIFO), not a regular file"},
        {"folder", [](const auto& at) { std::filesystem::create_directory(at); },
         "the save file is a folder, not a regular file"},
        // A write would replace the link, not the file it leads to.
        {"link to a save file", [&](const auto& at) { std::filesystem::create_symlink(elsewhere, at); },
         "the save file is a symbolic link, not a regular file"},
        {"link to a device", [](const auto& at) { std::filesystem::create_symlink("/dev/zero", at); },
         "the save file is a symbolic link, not a regular file"},
    };
    for (const Case& c : cases) {
        c.make(FilePath());
        const auto kind = std::filesystem::symlink_status(FilePath()).type();
        {
            const Testkit::Deadline deadline;
            std::string json;
            bool found = true;
            const auto loaded = SaveFile::Load(fileName, "SceneData", json, found, settings);
            EXPECT_EQ(loaded.fault, SaveFileFault::Damaged) << c.name;
            EXPECT_EQ(loaded.message, c.reason) << c.name;
            EXPECT_FALSE(found) << c.name;
            EXPECT_EQ(SaveFile::Save(fileName, "SceneData", "{}", settings).fault, SaveFileFault::Damaged)
                << c.name;
        }
        EXPECT_EQ(std::filesystem::symlink_status(FilePath()).type(), kind) << c.name << " is left alone";
        std::filesystem::remove(FilePath());
    }
}

TEST_F(SaveFileTest, AWriteNeverWaitsOnWhatLiesAtAnOlderTemporaryName) {
    const std::filesystem::path temporary = FilePath().string() + ".tmp";
    for (const bool pipe : {true, false}) {
        if (pipe)
            ASSERT_EQ(mkfifo(temporary.c_str(), 0600), 0);
        else
            std::filesystem::create_symlink(folder.Path() / "target", temporary);
        {
            const Testkit::Deadline deadline;
            ASSERT_TRUE(SaveFile::Save(fileName, "SceneData", pipe ? "1" : "2", settings).Ok());
        }
        EXPECT_EQ(Load("SceneData"), pipe ? "1" : "2");
        EXPECT_TRUE(Temporaries().empty());
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "target")) << "the link was not followed";
}

TEST_F(SaveFileTest, AWriteRemovesTheTemporariesOfGoneWritersAndLeavesThoseOfLiveOnes) {
    // A process number that is free now: a child that has ended.
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const std::string live = "ZuvUvod.Pfile.tmp." + std::to_string(getppid()) + ".3";
    for (const std::string& name : {"ZuvUvod.Pfile.tmp." + std::to_string(gone) + ".0",
                                    "ZuvUvod.Pfile.tmp." + std::to_string(getpid()) + ".7", live})
        WriteBytes(folder.Path() / name, {1});
    ASSERT_TRUE(SaveFile::Save(fileName, "SceneData", "1", settings).Ok());
    EXPECT_EQ(Temporaries(), std::vector<std::string>{live}) << "another live process may be writing it";
    EXPECT_EQ(Load("SceneData"), "1");
}

TEST_F(SaveFileTest, WritersOfOneFolderTakeTurnsAndReadersOnlyEverSeeWholeFiles) {
    // Each writer keeps storing its own key; the read of the other keys and the rename of a
    // writer's own temporary are one step under the folder's lock.
    constexpr int writers = 3;
    constexpr int writes = 60;
    std::atomic<int> running = writers;
    std::atomic<int> failedWrites = 0;
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w)
        threads.emplace_back([&, w] {
            for (int i = 1; i <= writes; ++i)
                if (!SaveFile::Save(fileName, "writer" + std::to_string(w), std::to_string(i), settings).Ok())
                    ++failedWrites;
            --running;
        });
    int reads = 0;
    int badReads = 0;
    while (running > 0) {
        std::string json;
        bool found = false;
        if (!SaveFile::Load(fileName, "writer0", json, found, settings).Ok())
            ++badReads;
        ++reads;
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failedWrites, 0);
    EXPECT_EQ(badReads, 0) << "of " << reads << " reads";
    for (int w = 0; w < writers; ++w)
        EXPECT_EQ(Load("writer" + std::to_string(w)), std::to_string(writes)) << "a writer's key was lost";
    EXPECT_TRUE(Temporaries().empty());
}

TEST_F(SaveFileTest, TheKeyDerivationCountOfAFileIsBounded) {
    constexpr std::uint32_t bound = SaveFileSettings::maxKeyDerivationIterations;
    static_assert(bound >= SaveFileSettings::defaultKeyDerivationIterations);
    SaveFileSettings atBound = settings;
    atBound.keyDerivationIterations = bound;
    ASSERT_TRUE(SaveFile::Save(fileName, "SceneData", "1", atBound).Ok());
    EXPECT_EQ(LoadFault(atBound), SaveFileFault::None);
    atBound.keyDerivationIterations = bound + 1;
    EXPECT_EQ(SaveFile::Save(fileName, "SceneData", "1", atBound).fault, SaveFileFault::InvalidValue);

    // A header asking for ten million rounds is refused before any of them is run.
    auto crafted = ReadBytes(FilePath());
    for (const std::uint32_t count : {bound + 1, 10'000'000u}) {
        for (int i = 0; i < 4; ++i)
            crafted[8 + i] = static_cast<unsigned char>(count >> (8 * i));
        WriteBytes(FilePath(), crafted);
        std::string json;
        bool found = false;
        const auto loaded = SaveFile::Load(fileName, "SceneData", json, found, settings);
        EXPECT_EQ(loaded.fault, SaveFileFault::Damaged);
        EXPECT_EQ(loaded.message, "the file has an invalid key-derivation count (" + std::to_string(count) +
                                      "; at most " + std::to_string(bound) + ")");
    }
}

TEST_F(SaveFileTest, SettingAsideKeepsTheBytesUnderTheDamagedNameReplacingAnEarlierCopy) {
    const std::filesystem::path damaged = folder.Path() / "ZuvUvod.Pfile.damaged";
    EXPECT_EQ(SaveFile::DamagedName(fileName), "ZuvUvod.Pfile.damaged");
    std::string aside;
    for (const unsigned char first : {'a', 'b'}) {
        WriteBytes(FilePath(), {first, 'x'});
        ASSERT_TRUE(SaveFile::SetAside(fileName, settings, aside).Ok());
        EXPECT_EQ(aside, "ZuvUvod.Pfile.damaged");
        EXPECT_FALSE(std::filesystem::exists(FilePath()));
        EXPECT_EQ(ReadBytes(damaged), (std::vector<unsigned char>{first, 'x'}));
    }
    EXPECT_TRUE(SaveFile::SetAside(fileName, settings, aside).Ok()) << "nothing to set aside";
    EXPECT_EQ(aside, "");
    EXPECT_EQ(ReadBytes(damaged), (std::vector<unsigned char>{'b', 'x'}));

    // A folder at the save file's name and a file left from before swap kinds.
    std::filesystem::create_directory(FilePath());
    ASSERT_TRUE(SaveFile::SetAside(fileName, settings, aside).Ok());
    EXPECT_TRUE(std::filesystem::is_directory(damaged));
    WriteBytes(FilePath(), {'c'});
    ASSERT_TRUE(SaveFile::SetAside(fileName, settings, aside).Ok());
    EXPECT_EQ(ReadBytes(damaged), (std::vector<unsigned char>{'c'}));
}

TEST_F(SaveFileTest, ADamagedNameThatCannotBeReplacedGivesTheNextFreeNumber) {
    const std::filesystem::path damaged = folder.Path() / "ZuvUvod.Pfile.damaged";
    std::filesystem::create_directory(damaged);
    WriteBytes(damaged / "kept", {1});
    std::filesystem::create_directory(folder.Path() / "ZuvUvod.Pfile.damaged.2");
    std::string aside;
    for (const char* expected : {"ZuvUvod.Pfile.damaged.1", "ZuvUvod.Pfile.damaged.3"}) {
        WriteBytes(FilePath(), {'x'});
        ASSERT_TRUE(SaveFile::SetAside(fileName, settings, aside).Ok());
        EXPECT_EQ(aside, expected);
        EXPECT_EQ(ReadBytes(folder.Path() / expected), std::vector<unsigned char>{'x'});
    }
    EXPECT_EQ(ReadBytes(damaged / "kept"), std::vector<unsigned char>{1}) << "what was there stays";
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
    EXPECT_TRUE(SaveFile::Save(fileName, "SceneData", "1", settings).Ok());
}

TEST_F(SaveFileTest, EveryFlippedByteIsRejected) {
    ASSERT_TRUE(SaveFile::Save(fileName, "SceneData", R"({"Set_FPS":1})", settings).Ok());
    const auto good = ReadBytes(FilePath());
    for (std::size_t i = 0; i < good.size(); ++i) {
        auto flipped = good;
        flipped[i] ^= 0xFF;
        WriteBytes(FilePath(), flipped);
        ASSERT_EQ(LoadFault(settings), SaveFileFault::Damaged) << "byte " << i << " of " << good.size();
    }
}

// Faults of the file system: each leaves the previous file whole and readable.
class SaveFileFaultTest : public SaveFileTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(SaveFile::Save(fileName, "SceneData", R"({"old":true})", settings).Ok());
    }
    void ExpectOldFileIntact() { EXPECT_EQ(Load("SceneData"), R"({"old":true})"); }
    std::string big = "\"" + std::string(64 * 1024, 'x') + "\"";
};

TEST_F(SaveFileFaultTest, AFullDiskFailsTheWrite) {
    // The file-size limit makes writes fail as a full disk does.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const auto status = SaveFile::Save(fileName, "SceneData", big, settings);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(status.fault, SaveFileFault::Io);
    EXPECT_NE(status.message.find("cannot write"), std::string::npos) << status.message;
    EXPECT_TRUE(Temporaries().empty());
    ExpectOldFileIntact();
}

// Makes a folder read-only for this process: by its permissions, or, for a user whom
// permissions do not stop, by the file system's immutable flag. False when neither holds.
bool MakeReadOnly(const std::filesystem::path& folder, bool readOnly) {
    using std::filesystem::perms;
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    const bool hasFlags = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (hasFlags && !readOnly) {
        flags &= ~FS_IMMUTABLE_FL;
        ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    std::filesystem::permissions(folder, readOnly ? perms::owner_read | perms::owner_exec : perms::owner_all);
    if (hasFlags && readOnly && access(folder.c_str(), W_OK) == 0) {
        flags |= FS_IMMUTABLE_FL;
        ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0)
        close(fd);
    const std::filesystem::path probe = folder / "probe";
    const int probeFd = open(probe.c_str(), O_WRONLY | O_CREAT, 0600);
    if (probeFd < 0)
        return true;
    close(probeFd);
    unlink(probe.c_str());
    return false;
}

TEST_F(SaveFileFaultTest, AReadOnlyFolderFailsTheWrite) {
    if (!MakeReadOnly(folder.Path(), true)) {
        MakeReadOnly(folder.Path(), false);
        GTEST_SKIP() << "this user writes into read-only folders";
    }
    const auto status = SaveFile::Save(fileName, "SceneData", "{}", settings);
    bool deleted = false;
    const auto deletion = SaveFile::Delete(fileName, deleted, settings);
    MakeReadOnly(folder.Path(), false);
    EXPECT_EQ(status.fault, SaveFileFault::Io);
    EXPECT_EQ(deletion.fault, SaveFileFault::Io);
    EXPECT_FALSE(deleted);
    ExpectOldFileIntact();
}

TEST_F(SaveFileFaultTest, AProcessThatCannotOpenAnotherFileFailsTheWrite) {
    // Every number below the lowest free one is taken, and the limit is set there.
    const int lowestFree = open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &previous), 0);
    rlimit limited = previous;
    limited.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limited), 0);
    const auto status = SaveFile::Save(fileName, "SceneData", "{}", settings);
    setrlimit(RLIMIT_NOFILE, &previous);
    EXPECT_EQ(status.fault, SaveFileFault::Io);
    EXPECT_NE(status.message.find("Too many open files"), std::string::npos) << status.message;
    ExpectOldFileIntact();
}

TEST_F(SaveFileFaultTest, AStorageFolderThatIsAFileFailsTheWrite) {
    const std::filesystem::path blocked = folder.Path() / "blocked";
    WriteBytes(blocked, {1, 2, 3});
    SaveFileSettings elsewhere = settings;
    elsewhere.folder = blocked / "kestrel";
    EXPECT_EQ(SaveFile::Save(fileName, "SceneData", "{}", elsewhere).fault, SaveFileFault::Io);
    ExpectOldFileIntact();
}

} // namespace
