// The flushes that make a save survive a power cut, as the C library is asked for them: this
// executable's own fsync and rename stand in front of the library's (the save-file facility is
// linked in, so its calls reach these first), note what they were given and pass it on.
#include "testkit/TemporaryFolder.h"

#include "platform/save/SaveFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <unistd.h>

namespace {

std::mutex callsMutex;
std::vector<std::string> calls;

void Note(std::string call) {
    std::lock_guard lock(callsMutex);
    calls.push_back(std::move(call));
}

std::string PathOf(int fd) {
    char path[4096];
    const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : "?";
}

template <class Function> Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd) {
    static const auto next = Next<int (*)(int)>("fsync");
    Note("fsync " + PathOf(fd));
    return next(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    Note(std::string("rename ") + from + " " + to);
    return next(from, to);
}

namespace {

using Platform::SaveFile;
using testing::StartsWith;

class DurabilityTest : public ::testing::Test {
protected:
    DurabilityTest() {
        settings.folder = std::filesystem::canonical(folder.Path());
        settings.password = "ZuvUvod.Pfile";
        settings.keyDerivationIterations = 1000;
    }

    static std::vector<std::string> Take() {
        std::lock_guard lock(callsMutex);
        return std::exchange(calls, {});
    }
    std::string Folder() const { return settings.folder.string(); }
    std::string Save() const { return Folder() + "/ZuvUvod.Pfile"; }

    TemporaryFolder folder;
    Platform::SaveFileSettings settings;
};

TEST_F(DurabilityTest, AWriteFlushesItsTemporaryBeforeTheRenameAndTheFolderAfterIt) {
    for (const char* value : {"1", "2"}) {
        SCOPED_TRACE(value);
        Take();
        ASSERT_TRUE(SaveFile::Save("ZuvUvod.Pfile", "SceneData", value, settings).Ok());
        const std::vector<std::string> seen = Take();
        ASSERT_EQ(seen.size(), 3u) << testing::PrintToString(seen);
        EXPECT_THAT(seen[0], StartsWith("fsync " + Save() + ".tmp."));
        const std::string temporary = seen[0].substr(6);
        EXPECT_EQ(seen[1], "rename " + temporary + " " + Save());
        EXPECT_EQ(seen[2], "fsync " + Folder()) << "the rename itself is on disk";
    }
}

TEST_F(DurabilityTest, SettingAsideFlushesTheFolderAfterTheRename) {
    ASSERT_TRUE(SaveFile::Save("ZuvUvod.Pfile", "SceneData", "1", settings).Ok());
    Take();
    std::string aside;
    ASSERT_TRUE(SaveFile::SetAside("ZuvUvod.Pfile", settings, aside).Ok());
    EXPECT_EQ(Take(), (std::vector<std::string>{"rename " + Save() + " " + Save() + ".damaged",
                                                "fsync " + Folder()}));
}

} // namespace
