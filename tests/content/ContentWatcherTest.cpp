#include "content/ContentFixture.h"

#include "platform/content/ContentWatcher.h"
#include "testkit/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

TEST(ContentWatcherTest, NamesTheContentFilesMadeChangedAndRemovedSinceThePollBefore) {
    ContentFixture::UseFixtures("content_good");
    TemporaryFolder folder;
    Write(folder.Path() / "UI/Form/A.json", R"({"name": "A"})");
    Write(folder.Path() / "UI/Form/B.json", R"({"name": "B"})");
    Write(folder.Path() / "Story/Main.xml", "<root/>");
    Platform::ContentWatcher watcher(folder.Path());
    EXPECT_TRUE(watcher.Poll().empty());

    // An edit of the same length is told by its time alone.
    Write(folder.Path() / "UI/Form/A.json", R"({"name": "Z"})");
    fs::last_write_time(folder.Path() / "UI/Form/A.json",
                        fs::last_write_time(folder.Path() / "UI/Form/B.json") + std::chrono::seconds(1));
    Write(folder.Path() / "Data/Item/钥匙.json", R"({"type": "DataItem"})");
    fs::remove(folder.Path() / "Story/Main.xml");
    // Not content: an editor's backup and notes.
    Write(folder.Path() / "UI/Form/A.json~", "");
    Write(folder.Path() / "notes.txt", "");
    EXPECT_EQ(watcher.Poll(),
              (std::vector<std::string>{"Data/Item/钥匙.json", "Story/Main.xml", "UI/Form/A.json"}));
    EXPECT_TRUE(watcher.Poll().empty()) << "each change is told once";
}

} // namespace
