#include "CrashRecord.h"
#include "testkit/TemporaryFolder.h"

#include "data/ESaveSystem.h"
#include "platform/save/SaveFile.h"

#include <gtest/gtest.h>

#include <string>

#include <spawn.h>
#include <sys/wait.h>

using Kestrel::ESaveSystem;
using Kestrel::Data::GlobalCacheData;

namespace {

// Runs the exit writer on the folder and returns its exit status (-1 when it did not end normally).
int RunExitWriter(const std::filesystem::path& folder, const std::string& mode) {
    const std::string writer = EXIT_WRITER;
    const std::string folderText = folder.string();
    char* arguments[] = {const_cast<char*>(writer.c_str()), const_cast<char*>(folderText.c_str()),
                         const_cast<char*>(mode.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, writer.c_str(), nullptr, nullptr, arguments, environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

TEST(SaveExitTest, ASaveAskedForJustBeforeTheProcessEndsIsOnDisk) {
    for (const std::string mode : {"frame-end", "in-flight"}) {
        TemporaryFolder folder;
        ASSERT_EQ(RunExitWriter(folder.Path(), mode), 0) << mode;

        Platform::SaveFileSettings settings;
        settings.folder = folder.Path();
        settings.password = ESaveSystem::SavePassword;
        std::string json;
        bool found = false;
        const Platform::SaveFileStatus status =
            Platform::SaveFile::Load(ESaveSystem::SaveFilePath, ESaveSystem::key, json, found, settings);
        ASSERT_TRUE(status.Ok()) << mode << ": " << status.message;
        ASSERT_TRUE(found) << mode << ": the save was lost at exit";
        GlobalCacheData record;
        std::string error;
        ASSERT_TRUE(GlobalCacheData::FromJson(json, record, error)) << mode << ": " << error;
        EXPECT_EQ(CrashRecordStep(record), exitRecordStep) << mode;
    }
}

} // namespace
