#include "platform/content/ContentWriter.h"
#include "content/ContentFixture.h"
#include "platform/content/ContentFormatter.h"
#include "platform/content/ContentIssues.h"
#include "testkit/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace ContentFixture;
using Platform::ContentFormatter;
using Platform::ContentWriter;
using Platform::GameObject;
using Platform::Resources;
using testing::HasSubstr;

namespace fs = std::filesystem;

namespace {

std::string FileText(const fs::path& file) {
    const std::vector<unsigned char> bytes = ReadBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

void WriteText(const fs::path& file, const std::string& text) {
    WriteBytes(file, std::vector<unsigned char>(text.begin(), text.end()));
}

class ContentWriterTest : public ::testing::Test {
protected:
    ContentWriterTest() { UseFixtures("content_good"); }

    Stage stage;
};

TEST_F(ContentWriterTest, ATemplateIsWrittenWithEveryKindOfFieldInTheCanonicalLayout) {
    const Platform::Result<std::string> text = ContentFormatter::Canonical("UI/Form/Probe");
    ASSERT_TRUE(text) << text.error();
    // The file spells out a default ("inTangent": 0) and lays its lines out by hand.
    EXPECT_EQ(*text, R"({
  "name": "Probe",
  "rect": { "anchorMin": [0.5, 1] },
  "components": [
    {
      "type": "Probe",
      "flag": true,
      "count": 7,
      "speed": 2.5,
      "title": "探针",
      "offset": [3, -4],
      "tint": [1, 0.5, 0, 0.25],
      "mode": "Fast",
      "numbers": [1, 2, 3],
      "binding": { "key": "开", "code": 12 },
      "bindings": [{ "key": "一", "code": 1 }, { "key": "二", "code": 2 }],
      "door": { "ref": "Room/Door" },
      "doorProbe": { "ref": "Room/Door", "component": "Probe" },
      "self": { "ref": "" },
      "item": { "asset": "Data/Item/钥匙" },
      "icon": { "asset": "UI/Sprite/门" },
      "fade": "easeInOut",
      "bounce": [{ "time": 0, "value": 0, "outTangent": 2 }, { "time": 1, "value": 1 }],
      "onOpen": [
        { "target": "Room/Door", "component": "GameObject", "method": "SetActive", "arg": false },
        { "component": "Probe", "method": "Count" }
      ]
    }
  ],
  "children": [
    {
      "name": "Room",
      "children": [
        {
          "name": "Door",
          "active": false,
          "components": [{ "type": "Probe", "enabled": false, "title": "门" }]
        }
      ]
    }
  ]
}
)");
}

TEST_F(ContentWriterTest, OnlyWhatDiffersFromAFreshComponentOrRecordIsWritten) {
    GameObject root("Root");
    auto* probe = root.AddComponent<Probe>();
    probe->speed = 0;      // differs from the fresh 1
    probe->title = "临时"; // set and set back
    probe->title.clear();
    probe->bindings.resize(2); // fresh elements are written as {}
    probe->bindings[1].code = 4;
    GameObject* hall = root.AddChild(std::make_unique<GameObject>("Hall"));
    hall->AddComponent<Probe>()->other = &root;
    const Platform::Result<std::string> text = ContentWriter::WriteTemplate(root);
    ASSERT_TRUE(text) << text.error();
    EXPECT_EQ(*text, R"({
  "name": "Root",
  "components": [{ "type": "Probe", "speed": 0, "bindings": [{}, { "code": 4 }] }],
  "children": [
    {
      "name": "Hall",
      "components": [{ "type": "Probe", "other": { "ref": "" } }]
    }
  ]
}
)");

    // A record's list elements are written against what a reader fills: a fresh plot line.
    const auto plot = Resources::Load<Kestrel::Data::DataPlot>("Data/Plot/来历");
    ASSERT_TRUE(plot);
    const Platform::Result<std::string> record = ContentWriter::WriteRecord(*plot);
    ASSERT_TRUE(record) << record.error();
    EXPECT_THAT(*record,
                HasSubstr(R"("Items": [{ "Text": "第一行" }, { "Text": "第二行", "AutoPlay": false }])"));
    EXPECT_FALSE(ContentWriter::WriteRecord(*Resources::Load<Platform::Template>("UI/Form/Loop")));
}

TEST_F(ContentWriterTest, SceneReferencesStartWithTheNameOfARoot) {
    GameObject room("Room");
    GameObject hall("Hall");
    GameObject* door = hall.AddChild(std::make_unique<GameObject>("Door"));
    auto* probe = room.AddComponent<Probe>();
    probe->door = door;
    probe->doorProbe = door->AddComponent<Probe>();
    probe->onOpen.calls.push_back({door, "GameObject", "SetActive", false});
    const GameObject* roots[] = {&room, &hall};
    const Platform::Result<std::string> text = ContentWriter::WriteScene(roots);
    ASSERT_TRUE(text) << text.error();
    EXPECT_THAT(*text, HasSubstr(R"("door": { "ref": "Hall/Door" },)"));
    EXPECT_THAT(*text, HasSubstr(R"("doorProbe": { "ref": "Hall/Door", "component": "Probe" },)"));
    EXPECT_THAT(*text, HasSubstr(R"({ "target": "Hall/Door", "component": "GameObject")"));

    const GameObject* alone[] = {&room};
    const Platform::Result<std::string> partial = ContentWriter::WriteScene(alone);
    ASSERT_FALSE(partial);
    EXPECT_THAT(partial.error(), HasSubstr("refers to \"Hall/Door\", which is outside this scene"));
}

class Unregistered : public Platform::Component {};

TEST_F(ContentWriterTest, TreesThatTextCannotCarryFailWithThePlaceAndTheReason) {
    struct Case {
        const char* what;
        std::function<void(GameObject& root, Probe& probe)> spoil;
        const char* message;
    };
    GameObject outside("Outside");
    const std::vector<Case> cases = {
        {"a reference out of the tree", [&](GameObject&, Probe& p) { p.door = &outside; },
         R"(object "Root", Probe, field "door": refers to "Outside", which is outside this template)"},
        {"a reference to a sibling that an earlier one of its name hides",
         [](GameObject& root, Probe& p) {
             root.AddChild(std::make_unique<GameObject>("Door"));
             p.door = root.AddChild(std::make_unique<GameObject>("Door"));
         },
         R"(field "door": refers to "Door", a path that leads to another object or none)"},
        {"a reference to the second component of its kind",
         [](GameObject& root, Probe& p) { p.doorProbe = root.AddComponent<Probe>(); },
         R"(field "doorProbe": refers to a Probe of "" that another Probe before it would stand for)"},
        {"a number that is not finite", [](GameObject&, Probe& p) { p.speed = std::nanf(""); },
         R"(field "speed": the number is not finite)"},
        {"a colour channel beyond 1", [](GameObject&, Probe& p) { p.tint.r = 2; },
         R"(field "tint": colour channels go from 0 to 1)"},
        {"text that is not UTF-8 in a record of a list",
         [](GameObject&, Probe& p) {
             p.bindings = {{"一", 1}, {"\xff", 2}};
         },
         R"(field "bindings/1/key": the text is not valid UTF-8)"},
        {"an asset made at run time",
         [](GameObject&, Probe& p) { p.icon = std::make_shared<Platform::Sprite>("made.svg"); },
         R"(field "icon": refers to an asset that no file holds)"},
        {"a designer call on an object that is gone",
         [](GameObject&, Probe& p) {
             p.onOpen.calls.push_back({nullptr, "GameObject", "SetActive", true});
         },
         R"(field "onOpen/0": calls GameObject.SetActive on an object that is gone)"},
        {"a designer call without its argument",
         [](GameObject& root, Probe& p) {
             p.onOpen.calls.push_back({&root, "GameObject", "SetActive", {}});
         },
         R"(field "onOpen/0": GameObject.SetActive takes a bool, the call passes no argument)"},
        {"curve keys out of order",
         [](GameObject&, Probe& p) {
             p.fade = Platform::AnimationCurve({{1, 0}, {0, 1}});
         },
         R"(field "fade/1": the key is not later than the one before)"},
        {"a component kind that is not registered",
         [](GameObject& root, Probe&) {
             root.AddChild(std::make_unique<GameObject>("Odd"))->AddComponent<Unregistered>();
         },
         R"(is not a registered component kind)"},
    };
    for (const Case& c : cases) {
        GameObject root("Root");
        c.spoil(root, *root.AddComponent<Probe>());
        const Platform::Result<std::string> text = ContentWriter::WriteTemplate(root);
        ASSERT_FALSE(text) << c.what;
        EXPECT_THAT(text.error(), HasSubstr(c.message)) << c.what;
    }
}

// Each fixture folder and the game's content, copied and formatted; formatting again changes nothing.
TEST(ContentRoundTrip, WritingWhatWasReadFromWrittenTextGivesTheSameText) {
    Kestrel::RegisterGameContent();
    RegisterProbe();
    Stage stage;
    std::vector<fs::path> folders{Testkit::ContentPath()};
    for (const auto& entry : fs::directory_iterator(Testkit::FixturePath("")))
        if (entry.is_directory())
            folders.push_back(entry.path());
    TemporaryFolder temporary;
    // The canonical text of each file that loads cleanly, by its folder and resource path.
    std::map<std::pair<fs::path, std::string>, std::string> written;
    for (const fs::path& folder : folders) {
        const fs::path copy = temporary.Path() / folder.filename();
        fs::copy(folder, copy, fs::copy_options::recursive);
        Resources::SetRoot(copy);
        for (const std::string& path : ContentFormatter::Files())
            if (const Platform::Result<std::string> text = ContentFormatter::Canonical(path)) {
                WriteText(copy / (path + ".json"), *text);
                written[{copy, path}] = *text;
            }
    }
    ASSERT_TRUE(written.contains({temporary.Path() / "content_good", "UI/Form/Probe"}));
    ASSERT_TRUE(written.contains({temporary.Path() / "toolkit_golden", "UI/GoldenFixture"}));
    for (const auto& [file, text] : written) {
        Resources::SetRoot(file.first);
        const Platform::Result<std::string> again = ContentFormatter::Canonical(file.second);
        ASSERT_TRUE(again) << file.first << " " << file.second << ": " << again.error();
        EXPECT_EQ(*again, text) << file.first << " " << file.second;
    }
}

TEST(ContentRoundTrip, TheGameContentIsInCanonicalForm) {
    Kestrel::RegisterGameContent();
    Stage stage;
    Resources::SetRoot(Testkit::ContentPath());
    for (const std::string& path : ContentFormatter::Files()) {
        const Platform::Result<std::string> text = ContentFormatter::Canonical(path);
        ASSERT_TRUE(text) << path << ": " << text.error();
        EXPECT_EQ(*text, FileText(Testkit::ContentPath() + "/" + path + ".json"))
            << path << ".json is not in canonical form; run kestrel-tool format content";
    }
}

TEST_F(ContentWriterTest, FormattingNamesTheFilesThatDifferAndRewritesOnlyThose) {
    TemporaryFolder temporary;
    fs::copy(Testkit::FixturePath("content_good"), temporary.Path(), fs::copy_options::recursive);
    Resources::SetRoot(temporary.Path());
    const std::string broken = "{ \"name\": \"Broken\", \"components\": [{ \"type\": \"Nope\" }] }";
    WriteText(temporary.Path() / "UI/Broken.json", broken);
    WriteText(temporary.Path() / "Scenes/Load.json", *ContentFormatter::Canonical("Scenes/Load"));
    const fs::file_time_type untouched = fs::last_write_time(temporary.Path() / "Scenes/Load.json");
    const std::string probe = FileText(temporary.Path() / "UI/Form/Probe.json");

    Platform::ContentIssueCollector issues;
    const Platform::FormatReport checked = ContentFormatter::FormatFolder(false);
    EXPECT_EQ(checked.files, 9);
    EXPECT_THAT(checked.differing, testing::Contains("UI/Form/Probe.json"));
    EXPECT_THAT(checked.differing, testing::Not(testing::Contains("Scenes/Load.json")));
    ASSERT_EQ(checked.failures.size(), 1u);
    EXPECT_THAT(checked.failures[0], HasSubstr("UI/Broken.json: loading it reports 1 problem"));
    EXPECT_EQ(FileText(temporary.Path() / "UI/Form/Probe.json"), probe) << "checking changes nothing";

    const Platform::FormatReport rewritten = ContentFormatter::FormatFolder(true);
    EXPECT_EQ(rewritten.differing, checked.differing);
    EXPECT_EQ(FileText(temporary.Path() / "UI/Form/Probe.json"),
              *ContentFormatter::Canonical("UI/Form/Probe"));
    EXPECT_EQ(FileText(temporary.Path() / "UI/Broken.json"), broken) << "a file that does not load stays";
    EXPECT_EQ(fs::last_write_time(temporary.Path() / "Scenes/Load.json"), untouched);
    EXPECT_FALSE(fs::exists(temporary.Path() / "UI/Form/Probe.json.formatting"));

    const Platform::FormatReport again = ContentFormatter::FormatFolder(false);
    EXPECT_TRUE(again.differing.empty());
    EXPECT_EQ(again.failures.size(), 1u);
}

} // namespace
