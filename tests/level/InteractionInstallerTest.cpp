#include "game/GameContent.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentIssues.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "testkit/FixturePath.h"
#include "testkit/ResourceRoot.h"
#include "testkit/TemporaryFolder.h"
#include "ui/interaction/InteractionInstall.h"
#include "ui/interaction/UIInteractionInstaller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <tuple>

using Kestrel::Tool::InteractionFinding;
using Kestrel::Tool::UIInteractionInstaller;
using Platform::GameObject;
using Platform::LogLevel;
using ::testing::ElementsAre;

namespace {

// The installer at work on a copy of a room panel as the designer loaded it: a detached tree that
// never wakes. Its children: 花瓶 (bare), 抽屉 (an item pickup and nothing else), 柜子 (a puzzle
// opener and a flag switch), 画 (a click tip with an interaction control), 钟 (a click tip whose
// image takes no rays), 台灯 (an inactive child image that takes no rays).
class InteractionInstallerTest : public ::testing::Test {
protected:
    InteractionInstallerTest() {
        Kestrel::RegisterGameContent();
        auto panelTemplate = Platform::Resources::Load<Platform::Template>("UI/房间面板");
        EXPECT_NE(panelTemplate, nullptr);
        if (panelTemplate)
            panel = Platform::Resources::Clone(*panelTemplate->Root());
    }

    // An installer on the panel's child `name`.
    UIInteractionInstaller* InstallerOn(std::string_view name) const {
        GameObject* object = panel->Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->AddComponent<UIInteractionInstaller>() : nullptr;
    }

    // The messages the installer logged at `level`.
    std::vector<std::string> Logged(LogLevel level) const {
        std::vector<std::string> messages;
        for (const Platform::LogEntry& entry : log.Entries())
            if (entry.level == level)
                messages.push_back(entry.message);
        return messages;
    }

    static std::vector<std::string> Messages(const std::vector<InteractionFinding>& findings) {
        std::vector<std::string> messages;
        for (const InteractionFinding& finding : findings)
            messages.push_back(finding.message);
        return messages;
    }

    Testkit::ResourceRoot root{Testkit::FixturePath("interaction_checks")};
    Platform::LogCapture log;
    std::unique_ptr<GameObject> panel;
};

TEST_F(InteractionInstallerTest,
       AnItemPickupOnABareChildBringsEverythingItNeedsAndASecondInstallAddsNothing) {
    UIInteractionInstaller* vase = InstallerOn("花瓶");
    ASSERT_NE(vase, nullptr);
    EXPECT_FALSE(vase->HasHitImage());
    Kestrel::UIInteractionItemPickup* pickup = vase->InstallItemPickup();
    ASSERT_NE(pickup, nullptr);
    EXPECT_TRUE(vase->HasLevelObject());
    EXPECT_TRUE(vase->HasInteractable());
    EXPECT_TRUE(vase->HasHighlight());
    EXPECT_TRUE(vase->HasItemPickup());
    EXPECT_TRUE(panel->GetComponent<Kestrel::UIInteractionSelectGroup>()) << "the group sits on the parent";
    EXPECT_TRUE(vase->IsDirty());

    GameObject* hit = vase->gameObject()->Find(UIInteractionInstaller::HitImageName);
    ASSERT_NE(hit, nullptr);
    const auto* rect = Platform::RectTransform::Of(hit);
    EXPECT_EQ(rect->AnchorMin(), (Platform::Vector2{0, 0}));
    EXPECT_EQ(rect->AnchorMax(), (Platform::Vector2{1, 1}));
    EXPECT_EQ(rect->OffsetMin(), (Platform::Vector2{0, 0}));
    EXPECT_EQ(rect->OffsetMax(), (Platform::Vector2{0, 0}));
    const auto* image = hit->GetComponent<Platform::Image>();
    EXPECT_EQ(image->color, (Platform::Color{1, 1, 1, 0}));
    EXPECT_TRUE(image->raycastTarget);
    EXPECT_THAT(Messages(vase->CheckInteractionObject()), ElementsAre("交互物检查通过。"));

    const std::size_t components = vase->gameObject()->ComponentCount();
    UIInteractionInstaller* again = vase->gameObject()->AddComponent<UIInteractionInstaller>();
    EXPECT_EQ(again->InstallItemPickup(), pickup);
    EXPECT_FALSE(again->IsDirty());
    EXPECT_EQ(vase->gameObject()->ComponentCount(), components + 1) << "only the second installer";
    EXPECT_EQ(vase->gameObject()->ChildCount(), 1u);
    EXPECT_TRUE(Logged(LogLevel::Error).empty());
}

TEST_F(InteractionInstallerTest, AnObjectKeepsItsOneClickBehaviour) {
    struct Case {
        std::function<void(GameObject&)> present;
        std::function<Platform::Component*(UIInteractionInstaller&)> install;
        const char* error;
    };
    const std::vector<Case> cases{
        {[](GameObject& o) { o.AddComponent<Kestrel::UIInteractionItemPickup>(); },
         [](UIInteractionInstaller& i) { return i.InstallClickTip(); },
         "同一个交互物只能选择一种点击行为：已存在点击拾取道具，未添加点击提示。"},
        {[](GameObject& o) { o.AddComponent<Kestrel::UIInteractionTipControl>(); },
         [](UIInteractionInstaller& i) { return i.InstallItemPickup(); },
         "同一个交互物只能选择一种点击行为：已存在点击提示，未添加点击拾取道具。"},
        {[](GameObject& o) { o.AddComponent<Kestrel::UIInteractionGlobalBoolControl>(); },
         [](UIInteractionInstaller& i) { return i.InstallDeskPuzzle(); },
         "同一个交互物只能选择一种点击行为：已存在Global Bool Toggle，未添加打开解谜界面。"},
        {[](GameObject& o) { o.AddComponent<Kestrel::UIInteractionPuzzleOpenControl>(); },
         [](UIInteractionInstaller& i) { return i.InstallGlobalBoolToggle(); },
         "同一个交互物只能选择一种点击行为：已存在打开解谜界面，未添加Global Bool Toggle。"},
    };
    for (const Case& c : cases) {
        log.Clear();
        GameObject* object = GameObject::Create("物件", panel.get());
        c.present(*object);
        auto* installer = object->AddComponent<UIInteractionInstaller>();
        const std::size_t components = object->ComponentCount();
        EXPECT_EQ(c.install(*installer), nullptr) << c.error;
        EXPECT_THAT(Logged(LogLevel::Error), ElementsAre(c.error));
        EXPECT_EQ(object->ComponentCount(), components) << c.error;
        EXPECT_EQ(object->ChildCount(), 0u) << "no hit image either: " << c.error;
    }
}

TEST_F(InteractionInstallerTest, EachPuzzleInstallSetsItsTypeAndNoneIsRefused) {
    UIInteractionInstaller* vase = InstallerOn("花瓶");
    EXPECT_EQ(vase->InstallPuzzleOpen(Kestrel::UIInteractionPuzzleType::None), nullptr);
    EXPECT_THAT(Logged(LogLevel::Error), ElementsAre("解谜类型为 None，未安装打开解谜界面。"));
    EXPECT_FALSE(vase->HasLevelObject());
    using Install = Kestrel::UIInteractionPuzzleOpenControl* (UIInteractionInstaller::*)();
    const std::vector<std::pair<Install, Kestrel::UIInteractionPuzzleType>> installs{
        {&UIInteractionInstaller::InstallPasswordDoorPuzzle, Kestrel::UIInteractionPuzzleType::PasswordDoor},
        {&UIInteractionInstaller::InstallWindowsPuzzle, Kestrel::UIInteractionPuzzleType::Windows},
        {&UIInteractionInstaller::InstallFloorPuzzle, Kestrel::UIInteractionPuzzleType::Floor},
        {&UIInteractionInstaller::InstallDeskPuzzle, Kestrel::UIInteractionPuzzleType::Desk},
        {&UIInteractionInstaller::InstallBedPuzzle, Kestrel::UIInteractionPuzzleType::Bed},
    };
    for (const auto& [install, type] : installs) {
        Kestrel::UIInteractionPuzzleOpenControl* opener = (vase->*install)();
        ASSERT_NE(opener, nullptr);
        EXPECT_EQ(opener->PuzzleType(), type);
    }
    EXPECT_EQ(vase->gameObject()->GetComponents<Kestrel::UIInteractionPuzzleOpenControl>().size(), 1u);
}

TEST_F(InteractionInstallerTest, TheCheckNamesWhatAnObjectLacksOrHasTooMuchOf) {
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases{
        {"抽屉",
         {"缺少 LevelObjectControl。", "缺少 UIInteractionControl。", "缺少 UIInteractionHighlight。"}},
        {"柜子", {"同一个交互物只能保留一种点击行为：点击提示、打开解谜、点击拾取三者不能共存。"}},
        {"画",
         {"纯点击提示不需要 UIInteractionControl；如果仍发送点击事件，可能会额外触发关卡交互。",
          "交互物检查通过。"}},
        {"钟", {"缺少命中 Image。点击交互需要自身或子物体上存在可接收射线的 Image。"}},
        {"花瓶", {"缺少命中 Image。点击交互需要自身或子物体上存在可接收射线的 Image。"}},
    };
    for (const auto& [name, messages] : cases)
        EXPECT_EQ(Messages(InstallerOn(name)->CheckInteractionObject()), messages) << name;
    EXPECT_THAT(
        Logged(LogLevel::Warning),
        ElementsAre("纯点击提示不需要 UIInteractionControl；如果仍发送点击事件，可能会额外触发关卡交互。"));
}

TEST_F(InteractionInstallerTest, AHitImageIsTheObjectsOwnPictureMadeARayTargetWhenItHasOne) {
    UIInteractionInstaller* lamp = InstallerOn("台灯");
    Platform::Image* shade = panel->Find("台灯/灯罩")->GetComponent<Platform::Image>();
    EXPECT_TRUE(lamp->HasHitImage()) << "an inactive child's image counts";
    EXPECT_EQ(lamp->AddHitImage(), shade);
    EXPECT_TRUE(shade->raycastTarget);
    EXPECT_EQ(lamp->gameObject()->ChildCount(), 1u);

    auto alone = std::make_unique<GameObject>("独立");
    auto* installer = alone->AddComponent<UIInteractionInstaller>();
    const Kestrel::UIInteractionSelectGroup* group = installer->AddSelectionGroupToParent();
    EXPECT_EQ(group, alone->GetComponent<Kestrel::UIInteractionSelectGroup>())
        << "without a parent the group goes on the object itself";
    EXPECT_EQ(installer->AddHitImage()->gameObject()->Parent(), alone.get());
}

TEST_F(InteractionInstallerTest, TheFolderCheckReportsEachInteractionObjectsErrorsOnceWithFileAndPointer) {
    Platform::ContentIssueCollector collector;
    Platform::ContentCheck::CheckFolder();
    std::vector<std::string> issues;
    for (const Platform::ContentIssue& issue : collector.Issues())
        issues.push_back(issue.Text());
    EXPECT_THAT(
        issues,
        ::testing::UnorderedElementsAre(
            "Scenes/房间.json: /roots/0/children/0: 缺少命中 "
            "Image。点击交互需要自身或子物体上存在可接收射线的 Image。",
            "Scenes/房间.json: /roots/0/children/0: 缺少 LevelObjectControl。",
            "Scenes/房间.json: /roots/0/children/0: 缺少 UIInteractionControl。",
            "Scenes/房间.json: /roots/0/children/0: 缺少 UIInteractionHighlight。",
            "UI/房间面板.json: /children/1: 缺少 LevelObjectControl。",
            "UI/房间面板.json: /children/1: 缺少 UIInteractionControl。",
            "UI/房间面板.json: /children/1: 缺少 UIInteractionHighlight。",
            "UI/房间面板.json: /children/2: "
            "同一个交互物只能保留一种点击行为：点击提示、打开解谜、点击拾取三者不能共存。",
            "UI/房间面板.json: /children/4: 缺少命中 Image。点击交互需要自身或子物体上存在可接收射线的 "
            "Image。",
            "UI/房间面板.json: /children/1/components/1/itemPrefab: no item: a tap on the object picks "
            "nothing",
            "UI/房间面板.json: /children/2/components/4/puzzleType: the puzzle screen "
            "UI/Puzzle/UIFormPuzzleDesk "
            "is missing: a tap on the object opens nothing",
            "Scenes/房间.json: /roots/0/children/0/components/0/requiredItemId: no DataItem of Data/Item "
            "goes into "
            "the bag as \"钥匙\" (its display name, else its id, else its file name)"));
}

// The installer as `kestrel-tool install` runs it: on the files of a copy of the folder.
class InteractionInstallTest : public ::testing::Test {
protected:
    InteractionInstallTest() {
        std::filesystem::copy(Testkit::FixturePath("interaction_checks"), folder.Path(),
                              std::filesystem::copy_options::recursive);
        Kestrel::RegisterGameContent();
    }

    std::string Text(const std::string& file) const {
        const std::vector<unsigned char> bytes = ReadBytes(folder.Path() / file);
        return std::string(bytes.begin(), bytes.end());
    }

    Platform::Runtime runtime;
    TemporaryFolder folder;
    Testkit::ResourceRoot root{folder.Path()};
};

TEST_F(InteractionInstallTest, AnInstallIsWrittenBackOnceAndARefusalOrACheckLeavesTheFileAlone) {
    const auto installed =
        Kestrel::Tool::InteractionInstall::Run("InstallItemPickup", "UI/房间面板.json", "面板/花瓶");
    ASSERT_TRUE(installed) << installed.error();
    EXPECT_TRUE(installed->written);
    EXPECT_TRUE(installed->messages.empty());
    const std::string text = Text("UI/房间面板.json");
    auto panelTemplate = Platform::Resources::Load<Platform::Template>("UI/房间面板");
    ASSERT_NE(panelTemplate, nullptr);
    const GameObject* vase = panelTemplate->Root()->Find("花瓶");
    EXPECT_NE(vase->GetComponent<Kestrel::UIInteractionItemPickup>(), nullptr);
    EXPECT_EQ(vase->GetComponent<UIInteractionInstaller>(), nullptr)
        << "the installer is a tool, not content";
    EXPECT_NE(vase->Find(UIInteractionInstaller::HitImageName), nullptr);
    EXPECT_NE(panelTemplate->Root()->GetComponent<Kestrel::UIInteractionSelectGroup>(), nullptr);

    for (const auto& [operation, object] :
         std::vector<std::pair<const char*, const char*>>{{"InstallItemPickup", "面板/花瓶"},
                                                          {"InstallClickTip", "面板/抽屉"},
                                                          {"CheckInteractionObject", "面板/柜子"}}) {
        const auto again = Kestrel::Tool::InteractionInstall::Run(operation, "UI/房间面板", object);
        ASSERT_TRUE(again) << again.error();
        EXPECT_FALSE(again->written) << operation;
    }
    EXPECT_EQ(Text("UI/房间面板.json"), text);
    const auto refused =
        Kestrel::Tool::InteractionInstall::Run("InstallClickTip", "UI/房间面板", "面板/抽屉");
    ASSERT_EQ(refused->messages.size(), 1u);
    EXPECT_EQ(refused->messages[0].level, LogLevel::Error);
}

TEST_F(InteractionInstallTest, WhatCannotBeInstalledFailsAndWritesNothing) {
    const std::string unknownKind = R"({"name": "x", "components": [{"type": "没有这种组件"}]})";
    WriteBytes(folder.Path() / "UI/坏面板.json",
               std::vector<unsigned char>(unknownKind.begin(), unknownKind.end()));
    const std::string broken = Text("UI/坏面板.json");
    const std::string twins = R"({"name": "面板", "children": [{"name": "花瓶"}, {"name": "花瓶"}]})";
    WriteBytes(folder.Path() / "UI/双花瓶.json", std::vector<unsigned char>(twins.begin(), twins.end()));
    const std::vector<std::tuple<const char*, const char*, const char*, const char*>> cases{
        {"InstallSomething", "UI/房间面板", "面板/花瓶", "unknown operation \"InstallSomething\""},
        {"AddHitImage", "UI/房间面板", "面板/没有", "no object \"面板/没有\" in UI/房间面板.json"},
        {"AddHitImage", "UI/没有", "面板", "no template or scene UI/没有"},
        {"AddHitImage", "UI/坏面板", "x", "UI/坏面板.json: loading it reports 1 problem"},
        // Two siblings of one name: the tool would have to guess which one is meant.
        {"InstallClickTip", "UI/双花瓶", "面板/花瓶",
         "the path \"面板/花瓶\" is ambiguous: 2 objects of UI/双花瓶.json are at \"面板/花瓶\"; rename them "
         "so "
         "that each has a name of its own among its siblings"},
    };
    for (const auto& [operation, file, object, error] : cases) {
        const auto outcome = Kestrel::Tool::InteractionInstall::Run(operation, file, object);
        ASSERT_FALSE(outcome) << operation << " " << file;
        EXPECT_THAT(outcome.error(), ::testing::HasSubstr(error));
    }
    EXPECT_EQ(Text("UI/坏面板.json"), broken);
    EXPECT_EQ(Text("UI/双花瓶.json"), twins);
}

} // namespace
