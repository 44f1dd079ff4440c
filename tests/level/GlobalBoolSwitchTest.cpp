#include "LevelTestScene.h"
#include "testkit/FixturePath.h"

#include "level/GlobalBoolVisualReceiver.h"
#include "level/UIInteractionControl.h"
#include "level/UIInteractionGlobalBoolControl.h"
#include "level/UIInteractionHighlight.h"
#include "level/UIInteractionSelectGroup.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentIssues.h"
#include "platform/content/Sprite.h"

#include <gmock/gmock.h>

using Kestrel::GlobalBoolClickMode;
using Kestrel::GlobalBoolSystem;
using Kestrel::GlobalBoolVisualReceiver;
using Kestrel::UIInteractionGlobalBoolControl;
using Platform::GameObject;
using ::testing::ElementsAre;

namespace {

class GlobalBoolSwitchTest : public LevelTestScene {
protected:
    GlobalBoolSwitchTest() { room = MakeRoom(); }

    // A tappable switch of `flagId`.
    UIInteractionGlobalBoolControl* MakeSwitch(const std::string& name, const std::string& flagId,
                                               GlobalBoolClickMode mode = GlobalBoolClickMode::Toggle) {
        Platform::Image* picture = MakePicture(name, room, 100, 100);
        auto* control = picture->gameObject()->AddComponent<UIInteractionGlobalBoolControl>();
        control->flagId = flagId;
        control->mode = mode;
        picture->gameObject()->SetActive(true);
        return control;
    }

    // A receiver of `flagId` on a picture that starts with the key sprite, still inactive.
    GlobalBoolVisualReceiver* MakeReceiver(const std::string& name, const std::string& flagId) {
        Platform::Image* picture = MakePicture(name, room, 500, 500);
        picture->sprite = keySprite;
        auto* receiver = picture->gameObject()->AddComponent<GlobalBoolVisualReceiver>();
        receiver->flagId = flagId;
        return receiver;
    }

    void Tap(const std::string& name) {
        std::string error;
        ASSERT_TRUE(host.Tap(name, &error)) << error;
    }

    static Platform::Image* PictureOf(const GlobalBoolVisualReceiver* receiver) {
        return receiver->GetComponent<Platform::Image>();
    }

    GameObject* room = nullptr;
    std::shared_ptr<Platform::Sprite> keySprite =
        Platform::Resources::Load<Platform::Sprite>("UI/Sprite/钥匙");
    std::shared_ptr<Platform::Sprite> litSprite = std::make_shared<Platform::Sprite>("lit.svg");
};

TEST_F(GlobalBoolSwitchTest, AToggleStartsFromTheDefaultAndTheReceiverFollowsEveryTap) {
    ASSERT_TRUE(keySprite);
    MakeSwitch("开关", "台灯");
    GlobalBoolVisualReceiver* lamp = MakeReceiver("台灯", "台灯");
    lamp->trueSprite = litSprite;
    lamp->controlObjectActive = true;
    GameObject* light = GameObject::Create("光", room);
    GameObject* dark = GameObject::Create("暗", room);
    lamp->targetObjects = {light, nullptr};
    lamp->targetObjects2 = {dark};
    lamp->gameObject()->SetActive(true);
    Platform::Image* picture = PictureOf(lamp);
    EXPECT_EQ(picture->sprite, keySprite) << "the false look is the starting picture";
    EXPECT_EQ(picture->color, (Platform::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FALSE(light->ActiveSelf());
    EXPECT_TRUE(dark->ActiveSelf());

    Tap("开关");
    EXPECT_THAT(events, ElementsAre("Bool:台灯=true"));
    EXPECT_TRUE(GlobalBoolSystem::Get("台灯"));
    EXPECT_EQ(picture->sprite, litSprite);
    EXPECT_EQ(picture->color, Platform::Color::White());
    EXPECT_TRUE(light->ActiveSelf());
    EXPECT_FALSE(dark->ActiveSelf());

    Tap("开关");
    EXPECT_THAT(events, ElementsAre("Bool:台灯=true", "Bool:台灯=false"));
    EXPECT_EQ(picture->sprite, keySprite);
    const Platform::DrawCommand* drawn = DrawnCommand(picture);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->texture.spritePath, "UI/Sprite/钥匙");
    EXPECT_FALSE(light->ActiveSelf());
}

TEST_F(GlobalBoolSwitchTest, EachModeWritesItsValueAndOnlyAChangeIsAnnounced) {
    struct Case {
        GlobalBoolClickMode mode;
        bool defaultValue;
        const char* before; // "absent", "true" or "false"
        bool after;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases{
        {GlobalBoolClickMode::SetTrue, false, "true", true, {}},
        {GlobalBoolClickMode::SetTrue, false, "absent", true, {"Bool:抽屉=true"}},
        {GlobalBoolClickMode::SetFalse, false, "absent", false, {"Bool:抽屉=false"}},
        {GlobalBoolClickMode::SetFalse, false, "true", false, {"Bool:抽屉=false"}},
        {GlobalBoolClickMode::Toggle, true, "absent", false, {"Bool:抽屉=false"}},
        {GlobalBoolClickMode::Toggle, true, "false", true, {"Bool:抽屉=true"}},
    };
    UIInteractionGlobalBoolControl* drawer = MakeSwitch("抽屉开关", "抽屉");
    for (const Case& c : cases) {
        const std::string label = std::string(Platform::EnumName(c.mode)) + " from " + c.before;
        Kestrel::GlobalCache::ResetForNewGame();
        if (std::string(c.before) != "absent")
            GlobalBoolSystem::Set("抽屉", std::string(c.before) == "true", false, false);
        drawer->SetMode(c.mode);
        drawer->SetDefaultValue(c.defaultValue);
        events.clear();
        Tap("抽屉开关");
        EXPECT_EQ(GlobalBoolSystem::Get("抽屉"), c.after) << label;
        EXPECT_TRUE(GlobalBoolSystem::Has("抽屉")) << label;
        EXPECT_EQ(events, c.events) << label;
    }
}

TEST_F(GlobalBoolSwitchTest, PaddedIdsInvertedAndLateReceiversShowTheFlagAsItIsNow) {
    MakeSwitch("开关", " 台灯　");
    GlobalBoolVisualReceiver* padded = MakeReceiver("台灯", "　台灯 ");
    padded->trueSprite = litSprite;
    padded->gameObject()->SetActive(true);
    GlobalBoolVisualReceiver* inverted = MakeReceiver("影子", "台灯");
    inverted->invert = true;
    inverted->gameObject()->SetActive(true);
    GlobalBoolVisualReceiver* late = MakeReceiver("镜子", "台灯");
    late->trueSprite = litSprite;
    late->gameObject()->SetActive(true);
    late->gameObject()->SetActive(false);

    Tap("开关");
    EXPECT_THAT(events, ElementsAre("Bool:台灯=true")) << "the switch writes the trimmed id";
    EXPECT_EQ(PictureOf(padded)->sprite, litSprite) << "a padded id names the same flag";
    EXPECT_EQ(PictureOf(inverted)->color, (Platform::Color{0.5f, 0.5f, 0.5f, 1}))
        << "inverted: the false look";
    EXPECT_EQ(PictureOf(late)->sprite, keySprite) << "a disabled receiver does not listen";
    late->gameObject()->SetActive(true);
    EXPECT_EQ(PictureOf(late)->sprite, litSprite) << "enabled again, it shows the current value at once";
}

TEST_F(GlobalBoolSwitchTest, WithoutTrueSpriteTheTrueStateKeepsThePictureAndTheFalseOneRestoresTheStart) {
    MakeSwitch("开关", "台灯");
    GlobalBoolVisualReceiver* lamp = MakeReceiver("台灯", "台灯");
    lamp->gameObject()->SetActive(true);
    Platform::Image* picture = PictureOf(lamp);
    picture->sprite = nullptr;
    Tap("开关");
    EXPECT_EQ(picture->sprite, nullptr) << "the true state keeps what the picture shows";
    Tap("开关");
    EXPECT_EQ(picture->sprite, keySprite) << "the false state returns to the starting picture";
}

TEST_F(GlobalBoolSwitchTest, ASwitchWithoutFlagWarnsOnEveryTapAndStillClearsTheHighlight) {
    room->AddComponent<Kestrel::UIInteractionSelectGroup>();
    UIInteractionGlobalBoolControl* blank = MakeSwitch("开关", " ");
    blank->gameObject()->SetActive(false);
    auto* highlight = blank->gameObject()->AddComponent<Kestrel::UIInteractionHighlight>();
    highlight->selectedOnStart = true;
    blank->gameObject()->SetActive(true);
    host.Step();
    Platform::Image* picture = blank->GetComponent<Platform::Image>();
    EXPECT_EQ(Look(picture), "outline");

    Tap("开关");
    Tap("开关");
    std::size_t warnings = 0;
    for (const Platform::LogEntry& entry : log.Entries())
        warnings += entry.message == "UIInteractionGlobalBoolControl missing flagId." ? 1 : 0;
    EXPECT_EQ(warnings, 2u);
    EXPECT_TRUE(GlobalBoolSystem::GetAll().empty());
    EXPECT_THAT(events, ElementsAre("Deselect:开关"));
    EXPECT_EQ(Look(picture), "plain");
}

// The switch acts before the control on its object selects it; the clearing a frame later
// removes that selection too.
TEST_F(GlobalBoolSwitchTest, TheSecondClearingRemovesASelectionMadeLaterInTheSameTap) {
    room->AddComponent<Kestrel::UIInteractionSelectGroup>();
    UIInteractionGlobalBoolControl* lampSwitch = MakeSwitch("开关", "台灯");
    GameObject* object = lampSwitch->gameObject();
    object->SetActive(false);
    object->AddComponent<Kestrel::UIInteractionHighlight>();
    object->AddComponent<Kestrel::UIInteractionControl>()->selectOnClick = true;
    object->SetActive(true);
    Platform::Image* picture = object->GetComponent<Platform::Image>();

    Tap("开关");
    EXPECT_THAT(events, ElementsAre("Bool:台灯=true", "Select:开关", "Click:开关"));
    host.Step();
    EXPECT_THAT(events, ElementsAre("Bool:台灯=true", "Select:开关", "Click:开关", "Deselect:开关"));
    EXPECT_EQ(Look(picture), "plain");

    // A switch disabled before the next frame leaves the later selection alone.
    Tap("开关");
    lampSwitch->SetEnabled(false);
    host.Frames(2);
    EXPECT_EQ(Look(picture), "outline");
}

TEST_F(GlobalBoolSwitchTest, TheContentCheckFindsReceiversThatSwitchThemselvesOff) {
    Platform::Resources::SetRoot(Testkit::FixturePath("level_checks"));
    Platform::ContentIssueCollector collector;
    Platform::ContentCheck::CheckFolder();
    std::vector<std::string> found;
    for (const Platform::ContentIssue& issue : collector.Issues())
        found.push_back(issue.Text());
    const std::string tail =
        ", its own object or a parent of it, in one of its states; it would stop listening "
        "and never update again";
    EXPECT_THAT(
        found,
        ElementsAre(
            R"(Scenes/卧室.json: /roots/0/children/0: GlobalBoolVisualReceiver switches off "卧室/门")" +
                tail,
            R"(UI/开关面板.json: /children/0: GlobalBoolVisualReceiver switches off "面板")" + tail));
}

} // namespace
