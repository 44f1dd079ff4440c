#include "content/ContentFixture.h"

#include "platform/content/ContentCheck.h"
#include "platform/content/ContentIssues.h"
#include "platform/content/ContentReader.h"
#include "platform/content/ResourceFileFinder.h"
#include "platform/content/ResourceRequest.h"
#include "platform/content/SceneLoadOperation.h"
#include "platform/content/SceneLoader.h"
#include "platform/content/ScreenRegistry.h"
#include "platform/runtime/Log.h"
#include "testkit/Deadline.h"
#include "testkit/ResourceRoot.h"
#include "testkit/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace ContentFixture;
using Platform::ContentIssue;
using Platform::Resources;

namespace {

namespace fs = std::filesystem;

// A resource folder in a temporary folder, with room beside it for what links lead to.
class HostileFilesTest : public ::testing::Test {
protected:
    HostileFilesTest() {
        Kestrel::RegisterGameContent();
        RegisterProbe();
        fs::create_directories(root / "UI");
        fs::create_directories(root / "Scenes");
    }

    void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
    void Pipe(const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }

    TemporaryFolder folder;
    fs::path root = folder.Path() / "content";
    Testkit::ResourceRoot resources{root};
    Platform::ContentIssueCollector issues;
    Platform::LogCapture log;
    Stage stage;
};

TEST_F(HostileFilesTest, TheCheckNamesEveryFileTheGameRefusesAndWhy) {
    Write(folder.Path() / "outside.json", R"({"roots": []})");
    fs::create_symlink(folder.Path() / "outside.json", root / "Scenes" / "Main.json");
    Pipe(root / "UI" / "Pipe.json");
    fs::create_directory(root / "UI" / "Folder.json");
    fs::create_symlink("/dev/zero", root / "UI" / "Zero.svg");
    fs::create_symlink(root / "UI" / "Gone.json", root / "UI" / "Dangling.json");
    Write(root / "UI" / "New\nline.json", R"({"name": "N"})");
    Write(root / "UI" / "Bell\a.png", "");
    Write(root / "UI" / "Fine.json", R"({"name": "Fine"})");
    // Notes are no content, whatever their names hold.
    Write(root / "Notes.md", "notes");
    Pipe(root / "Notes\n.md");

    int checked = 0;
    {
        const Testkit::Deadline deadline;
        checked = Platform::ContentCheck::CheckFolder();
    }
    EXPECT_EQ(checked, 1);
    const std::vector<ContentIssue> expected = {
        {"Scenes/Main.json", "",
         R"(resource path "Scenes/Main" leads out of the resource folder through a link)"},
        {"UI/Bell\a.png", "", "resource path \"UI/Bell\a\" contains a control character"},
        {"UI/Dangling.json", "",
         R"(resource path "UI/Dangling": UI/Dangling.json is a link to a file that does not exist)"},
        {"UI/Folder.json", "",
         R"(resource path "UI/Folder": UI/Folder.json is a folder, not a regular file)"},
        {"UI/New\nline.json", "", "resource path \"UI/New\nline\" contains a control character"},
        {"UI/Pipe.json", "",
         R"(resource path "UI/Pipe": UI/Pipe.json is a named pipe (FIFO), not a regular file)"},
        {"UI/Zero.svg", "",
         R"(resource path "UI/Zero": UI/Zero.svg is a character device, not a regular file)"},
    };
    EXPECT_EQ(issues.Issues(), expected);

    // The game refuses each for the same reason, at once.
    const Testkit::Deadline deadline;
    for (const ContentIssue& issue : expected) {
        const std::string path = Resources::PathOf(root / issue.file);
        std::string why;
        EXPECT_FALSE(Resources::Locate(path, why)) << path;
        EXPECT_EQ(why, issue.message);
        EXPECT_EQ(Resources::LoadAsset(path), nullptr) << path;
    }
    EXPECT_FALSE(Platform::SceneLoader::LoadScene("Scenes/Main"));
}

TEST_F(HostileFilesTest, NoReaderWaitsOnAPipe) {
    Pipe(root / "Scenes" / "Pipe.json");
    Pipe(root / "UI" / "Pipe.json");
    const Testkit::Deadline deadline;
    const auto scene = Platform::SceneLoader::LoadSceneAsync("Scenes/Pipe");
    EXPECT_TRUE(scene->IsDone());
    EXPECT_NE(scene->Error().find("is a named pipe (FIFO), not a regular file"), std::string::npos);
    EXPECT_TRUE(Resources::LoadAsync("UI/Pipe")->IsDone());
    // A pipe put in place of a file after it was found is refused by the read itself.
    const Platform::ContentIssueCollector parseIssues;
    const Platform::Content::ParsedFile parsed =
        Platform::Content::Parse(root / "UI" / "Pipe.json", "UI/Pipe.json");
    EXPECT_FALSE(parsed.ok);
    EXPECT_EQ(parseIssues.Issues(),
              (std::vector<ContentIssue>{
                  {"UI/Pipe.json", "", "the file is a named pipe (FIFO), not a regular file"}}));
}

TEST_F(HostileFilesTest, SpritesAndSoundsAreFoundOnlyAsRegularFilesInsideTheFolder) {
    Write(root / "UI" / "Door.svg", "<svg/>");
    Pipe(root / "UI" / "Pipe.svg");
    Write(root / "UI" / "Pipe.png", "");
    Write(folder.Path() / "outside.wav", "");
    fs::create_symlink(folder.Path() / "outside.wav", root / "UI" / "Escape.wav");
    fs::create_symlink(root / "UI" / "Door.svg", root / "UI" / "Alias.svg");

    const Testkit::Deadline deadline;
    const Platform::FileResolver sprites = Platform::ResourceFileFinder::Sprites();
    const Platform::FileResolver sounds = Platform::ResourceFileFinder::Sounds();
    EXPECT_EQ(sprites("UI/Door"), (root / "UI" / "Door.svg").string());
    EXPECT_EQ(sprites("UI/Alias"), (root / "UI" / "Alias.svg").string())
        << "a link inside the folder is fine";
    EXPECT_EQ(sprites("UI/Pipe"), "") << "the pipe takes the name; the picture of the next kind is not used";
    EXPECT_TRUE(
        log.Contains("UI/Pipe.svg is a named pipe (FIFO), not a regular file", Platform::LogLevel::Warning));
    EXPECT_EQ(sounds("UI/Escape"), "");
    EXPECT_TRUE(log.Contains("UI/Escape.wav leads out of the resource folder through a link",
                             Platform::LogLevel::Warning));
}

TEST_F(HostileFilesTest, OpeningARefusedTemplateSaysWhy) {
    Write(folder.Path() / "outside.json", R"({"name": "Outside"})");
    fs::create_symlink(folder.Path() / "outside.json", root / "UI" / "Linked.json");
    const Platform::Result<> linked = Platform::ScreenRegistry::Open("UI/Linked");
    EXPECT_EQ(linked.error(),
              R"(no screen or template named "UI/Linked": resource path "UI/Linked" leads out )"
              R"(of the resource folder through a link)");
    EXPECT_EQ(Platform::ScreenRegistry::Open("UI/Nowhere").error(),
              R"(no screen or template named "UI/Nowhere")");
}

TEST(ContentIssueTextTest, ControlCharactersOfOutsideInputArePrintedEscaped) {
    struct Case {
        std::string raw;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"\x1b]0;owned\a", "\\x1b]0;owned\\x07"},
        {"line\nbreak\rand\ttab", "line\\nbreak\\rand\\ttab"},
        {"\x7f", "\\x7f"},
        {"\xc2\x9b"
         "31m",
         "\\u009b31m"},
        {"\x9b"
         "31m",
         "\\x9b31m"},
        {"\xe9\x97", "\\xe9\\x97"},
        {"门开了 é", "门开了 é"},
    };
    for (const Case& c : cases) {
        const ContentIssue issue{"UI/" + c.raw + ".json", "/" + c.raw, "unknown key \"" + c.raw + "\""};
        EXPECT_EQ(issue.Text(), "UI/" + c.shown + ".json: /" + c.shown + ": unknown key \"" + c.shown + "\"");
    }
}

} // namespace
