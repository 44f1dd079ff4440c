#include "content/ContentFixture.h"

#include "core/ResourceSystem.h"
#include "data/DataPlot.h"
#include "platform/content/AudioClip.h"
#include "platform/content/ContentIssues.h"
#include "platform/content/ResourceRequest.h"
#include "platform/content/Template.h"
#include "testkit/RunUntil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace ContentFixture;
using Kestrel::ResourceSystem;
using Platform::GameObject;
using Platform::Resources;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() { UseFixtures("content_good"); }

    Platform::ContentIssueCollector issues;
    Stage stage;
};

TEST_F(ResourcesTest, PathsThatCouldLeaveTheFolderAreRefused) {
    struct Case {
        const char* path;
        const char* reason;
    };
    for (const Case& c : {Case{"", "empty"}, Case{"../secret", "leaves the resource folder"},
                          Case{"UI/../../secret", "leaves the resource folder"},
                          Case{"/etc/passwd", "is absolute"}, Case{"C:/Windows/win.ini", "is absolute"},
                          Case{"UI\\Form", "'\\'"}, Case{"UI//Form", "empty or \".\" part"},
                          Case{"./UI", "empty or \".\" part"}, Case{"UI/", "empty or \".\" part"}}) {
        std::string error;
        EXPECT_FALSE(Resources::IsValidPath(c.path, error)) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
        EXPECT_EQ(Resources::LoadAsset(c.path), nullptr);
    }
    std::string error;
    EXPECT_TRUE(Resources::IsValidPath("UI/Sprite/门", error));
    EXPECT_FALSE(Resources::Locate("UI/Sprite/门.svg", error));
    EXPECT_NE(error.find("resource paths have no extension"), std::string::npos) << error;
}

TEST_F(ResourcesTest, ALinkOutOfTheFolderIsNotFollowed) {
    namespace fs = std::filesystem;
    const auto root = fs::temp_directory_path() / "kestrel_resources_link";
    fs::remove_all(root);
    fs::create_directories(root / "inside" / "UI");
    fs::create_directories(root / "elsewhere");
    std::ofstream(root / "outside.json") << R"({"name": "Outside"})";
    std::ofstream(root / "elsewhere" / "Far.json") << R"({"name": "Far"})";
    std::ofstream(root / "inside" / "UI" / "Near.json") << R"({"name": "Near"})";
    fs::create_symlink(root / "outside.json", root / "inside" / "Escape.json");
    fs::create_symlink(root / "elsewhere", root / "inside" / "Away");
    fs::create_symlink(root / "inside" / "UI", root / "inside" / "Same");
    fs::create_symlink("../UI/Near.json", root / "inside" / "UI" / "Relative.json");
    fs::create_symlink(root / "inside", root / "linked");
    struct Case {
        const char* folder;
        const char* path;
        bool found;
    };
    // The folder's own link is followed too: only where a path leads beyond the folder counts.
    for (const Case& c : {Case{"inside", "Escape", false}, Case{"inside", "Away/Far", false},
                          Case{"inside", "Same/Near", true}, Case{"inside", "UI/Relative", true},
                          Case{"linked", "UI/Near", true}, Case{"linked", "Escape", false},
                          Case{"linked", "Away/Far", false}}) {
        Resources::SetRoot(root / c.folder);
        std::string error;
        EXPECT_EQ(Resources::Locate(c.path, error).has_value(), c.found) << c.folder << "/" << c.path;
        EXPECT_EQ(Resources::LoadAsset(c.path) != nullptr, c.found) << c.folder << "/" << c.path;
        if (!c.found) {
            EXPECT_NE(error.find("out of the resource folder"), std::string::npos) << error;
        }
    }
    fs::remove_all(root);
}

TEST_F(ResourcesTest, SharedAssetsComeBackThemselvesAndTemplatesAsNewCopies) {
    auto sprite = ResourceSystem::Load<Platform::Sprite>("UI/Sprite/门");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(ResourceSystem::Load<Platform::Sprite>("UI/Sprite/门"), sprite);
    auto sound = ResourceSystem::Load<Platform::AudioClip>("Audio/按键");
    ASSERT_TRUE(sound);
    EXPECT_EQ(ResourceSystem::Load<Platform::AudioClip>("Audio/按键"), sound);
    EXPECT_EQ(ResourceSystem::Load<Platform::Sprite>("Audio/按键"), nullptr) << "a sound is not a sprite";

    GameObject* first = ResourceSystem::Load<GameObject>("UI/Form/Probe");
    GameObject* second = ResourceSystem::Load<GameObject>("UI/Form/Probe");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(ResourceSystem::Load<GameObject>("UI/Form/Nothing"), nullptr);
    EXPECT_TRUE(issues.Issues().empty()) << "a missing asset is no content problem";
}

TEST_F(ResourcesTest, LoadAllGivesTheAssetsOfAKindUnderAFolderInPathOrder) {
    auto plots = Resources::LoadAll<Kestrel::Data::DataPlot>("Data");
    ASSERT_EQ(plots.size(), 1u);
    EXPECT_EQ(plots[0]->AssetPath(), "Data/Plot/来历");
    auto all = Resources::LoadAllAssets("Data");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->AssetPath(), "Data/Item/钥匙");
    EXPECT_TRUE(Resources::LoadAllAssets("No/Such/Folder").empty());
    EXPECT_TRUE(Resources::LoadAllAssets("../").empty());
}

TEST_F(ResourcesTest, AnAsynchronousLoadCallsBackOnceWithACopy) {
    Platform::GameObject* systems = Platform::GameObject::Create("Systems");
    systems->AddComponent<Kestrel::ResourceSystem>();
    std::vector<GameObject*> copies;
    Kestrel::ResourceSystem::LoadAsyn<GameObject>("UI/Form/Probe",
                                                  [&](GameObject* copy) { copies.push_back(copy); });
    int missing = 0;
    Kestrel::ResourceSystem::LoadAsyn<Platform::Sprite>(
        "UI/Sprite/无", [&](std::shared_ptr<Platform::Sprite> s) { missing += !s; });
    // The file is parsed on a worker thread: give it real time.
    EXPECT_TRUE(Testkit::RunUntil(stage.host, [&] { return !copies.empty(); }));
    stage.host.Frames(3);
    ASSERT_EQ(copies.size(), 1u);
    ASSERT_NE(copies[0], nullptr);
    EXPECT_EQ(copies[0]->GetScene(), stage.scene);
    EXPECT_NE(copies[0]->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(missing, 1);
}

TEST_F(ResourcesTest, AFileTooLargeIsRefusedWithAMessage) {
    const auto root = std::filesystem::temp_directory_path() / "kestrel_resources_large";
    std::filesystem::create_directories(root);
    {
        std::ofstream out(root / "Huge.json");
        out << "{\"name\": \"Huge\", \"children\": [";
        const std::string child = "{\"name\": \"C\"},";
        for (std::size_t written = 0; written < 9u * 1024 * 1024; written += child.size())
            out << child;
        out << "{\"name\": \"C\"}]}";
    }
    Resources::SetRoot(root);
    EXPECT_EQ(Resources::LoadAsset("Huge"), nullptr);
    ASSERT_EQ(issues.Issues().size(), 1u);
    EXPECT_EQ(issues.Issues()[0].file, "Huge.json");
    EXPECT_NE(issues.Issues()[0].message.find("too large"), std::string::npos);
    EXPECT_EQ(Resources::LoadAsset("Huge"), nullptr);
    EXPECT_EQ(issues.Issues().size(), 1u) << "a broken file is reported once";
}

} // namespace
