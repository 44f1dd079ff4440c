#include "LevelTestScene.h"

#include "level/InteractionEffect.h"
#include "level/UIInteractionControl.h"
#include "level/UIInteractionHighlight.h"
#include "level/UIInteractionSelectGroup.h"

#include <gmock/gmock.h>

#include <algorithm>

using Kestrel::InteractionType;
using Kestrel::UIInteractionControl;
using Kestrel::UIInteractionHighlight;
using Kestrel::UIInteractionSelectGroup;
using Platform::GameObject;
using ::testing::ElementsAre;

namespace {

constexpr const char* materialWarning =
    "UIInteractionHighlight 的高亮图片材质缺少高亮开关属性，无法启用或关闭高亮。";

class UIInteractionTest : public LevelTestScene {
protected:
    struct RoomObject {
        Platform::Image* picture = nullptr;
        UIInteractionControl* control = nullptr;
        UIInteractionHighlight* highlight = nullptr;
        GameObject* object() const { return picture->gameObject(); }
    };

    // A picture with a control and a highlight, still inactive so that the test can set their fields.
    RoomObject Interactive(const std::string& name, GameObject* room, float x, float y = 100) {
        RoomObject made;
        made.picture = MakePicture(name, room, x, y);
        made.control = made.object()->AddComponent<UIInteractionControl>();
        made.highlight = made.object()->AddComponent<UIInteractionHighlight>();
        return made;
    }

    void MoveTo(Platform::Vector2 screen) {
        host.UI().Events().QueuePointerMove(screen);
        host.Step();
    }

    void Tap(const std::string& name) {
        std::string error;
        ASSERT_TRUE(host.Tap(name, &error)) << error;
    }

    std::size_t Count(const std::string& message) const {
        const auto entries = log.Entries();
        return static_cast<std::size_t>(
            std::count_if(entries.begin(), entries.end(), [&](const Platform::LogEntry& e) {
                return e.message == message && e.level == Platform::LogLevel::Warning;
            }));
    }
};

TEST_F(UIInteractionTest, ATapSelectsThroughTheGroupBeforeItsClickAndASecondTapDeselects) {
    GameObject* room = MakeRoom();
    room->AddComponent<UIInteractionSelectGroup>();
    RoomObject door = Interactive("门", room, 100);
    door.control->selectOnClick = true;
    door.object()->SetActive(true);
    host.Step();
    EXPECT_EQ(Look(door.picture), "plain");

    Tap("门");
    EXPECT_THAT(events, ElementsAre("Select:门", "Click:门"));
    EXPECT_EQ(Look(door.picture), "outline");
    EXPECT_EQ(system->CurrentSelectedTargetId(), "门");
    EXPECT_EQ(interactions[1].ScreenPosition(), (Platform::Vector2{200, 200})) << "the tap's position";
    EXPECT_EQ(interactions[1].PayloadId(), "门") << "the payload defaults to the target id";

    events.clear();
    Tap("门");
    EXPECT_THAT(events, ElementsAre("Deselect:门", "Click:门"));
    EXPECT_EQ(Look(door.picture), "plain");
    EXPECT_EQ(system->CurrentSelectedTargetId(), "");

    room->GetComponent<UIInteractionSelectGroup>()->allowDeselectSelected = false;
    Tap("门");
    events.clear();
    Tap("门");
    EXPECT_THAT(events, ElementsAre("Click:门")) << "without toggling, a selected object stays selected";
    EXPECT_EQ(Look(door.picture), "outline");
}

TEST_F(UIInteractionTest, AnotherObjectTakesTheSelectionAndEachSwitchesItsOwnMaterial) {
    GameObject* room = MakeRoom();
    room->AddComponent<UIInteractionSelectGroup>();
    RoomObject door = Interactive("门", room, 100);
    RoomObject bed = Interactive("床", room, 500);
    for (const RoomObject* o : {&door, &bed}) {
        o->control->selectOnClick = true;
        o->object()->SetActive(true);
    }
    Tap("门");
    events.clear();
    Tap("床");
    EXPECT_THAT(events, ElementsAre("Deselect:门", "Select:床", "Click:床"));
    EXPECT_EQ(Look(door.picture), "plain");
    EXPECT_EQ(Look(bed.picture), "outline");
    EXPECT_EQ(room->GetComponent<UIInteractionSelectGroup>()->CurrentId(), "床");

    const std::shared_ptr<Platform::Material> shared = RoomMaterial();
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->Shader(), Kestrel::InteractionEffect::shader);
    EXPECT_NE(door.picture->material.get(), shared.get());
    EXPECT_NE(bed.picture->material.get(), shared.get());
    EXPECT_NE(door.picture->material.get(), bed.picture->material.get());
    EXPECT_EQ(shared->GetFloat("_OutlineEnabled"), 0.f) << "the shared asset is never switched";

    // A removed highlight gives its picture the shared material back.
    Platform::Object::Destroy(bed.highlight);
    host.Step();
    EXPECT_EQ(bed.picture->material.get(), shared.get());
    EXPECT_EQ(Look(bed.picture), "plain");
}

TEST_F(UIInteractionTest, AHighlightWithoutGroupIsSelectedByItsControlAndNeverDeselected) {
    GameObject* room = MakeRoom();
    RoomObject door = Interactive("门", room, 100);
    door.control->selectOnClick = true;
    door.object()->SetActive(true);
    Tap("门");
    Tap("门");
    EXPECT_THAT(events, ElementsAre("Select:门", "Click:门", "Select:门", "Click:门"));
    EXPECT_EQ(Look(door.picture), "outline");
}

TEST_F(UIInteractionTest, HoverShowsTheLookOnlyWhereAskedAndASelectionOutlastsIt) {
    GameObject* room = MakeRoom();
    room->AddComponent<UIInteractionSelectGroup>();
    RoomObject lamp = Interactive("台灯", room, 100);
    lamp.highlight->highlightOnHover = true;
    lamp.highlight->useHighlight = true;
    lamp.control->selectOnClick = true;
    RoomObject door = Interactive("门", room, 500);
    for (const RoomObject* o : {&lamp, &door})
        o->object()->SetActive(true);

    MoveTo({200, 200});
    EXPECT_EQ(Look(lamp.picture), "outline+highlight");
    MoveTo({600, 200});
    EXPECT_EQ(Look(lamp.picture), "plain");
    EXPECT_EQ(Look(door.picture), "plain") << "hovering a highlight without highlightOnHover shows nothing";

    Tap("台灯");
    MoveTo({600, 200});
    EXPECT_EQ(Look(lamp.picture), "outline+highlight")
        << "the selected lamp stays lit after the pointer left";
    EXPECT_TRUE(events == (std::vector<std::string>{"Select:台灯", "Click:台灯"}))
        << "hovering publishes nothing";
}

TEST_F(UIInteractionTest, DraggingAControlOntoAnotherDropsWithTheDraggedOnesIdAndPayload) {
    GameObject* room = MakeRoom();
    RoomObject key = Interactive("钥匙图", room, 100);
    key.control->targetId = "钥匙槽";
    key.control->payloadId = "钥匙";
    key.control->emitDragEvents = true;
    RoomObject door = Interactive("门", room, 600, 600);
    door.object()->AddComponent<Kestrel::LevelObjectControl>()->SetObjectId("木门");
    for (const RoomObject* o : {&key, &door})
        o->object()->SetActive(true);

    std::string error;
    ASSERT_TRUE(host.Drag("钥匙图", "门", &error)) << error;
    std::vector<std::string> kinds(events);
    kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
    EXPECT_THAT(kinds, ElementsAre("DragStart:钥匙槽", "Drag:钥匙槽", "Drop:木门", "DragEnd:钥匙槽"));
    const auto drop =
        std::find_if(interactions.begin(), interactions.end(),
                     [](const Kestrel::UIInteraction& i) { return i.Type() == InteractionType::Drop; });
    ASSERT_NE(drop, interactions.end());
    EXPECT_EQ(drop->SourceId(), "钥匙槽");
    EXPECT_EQ(drop->PayloadId(), "钥匙");
    EXPECT_EQ(drop->ScreenPosition(), (Platform::Vector2{700, 700}));
    EXPECT_EQ(interactions.front().SourceId(), "钥匙槽") << "a drag names its own object as the source";

    door.control->emitDropEvents = false;
    events.clear();
    ASSERT_TRUE(host.Drag("钥匙图", "门", &error)) << error;
    EXPECT_EQ(std::count(events.begin(), events.end(), "Drop:木门"), 0);

    EXPECT_EQ(door.control->EmitCustom(" ").PayloadId(), "木门") << "a blank custom payload falls back";
}

TEST_F(UIInteractionTest, AnObjectSelectedOnStartIsCurrentAtOnceAndLeavesAndRejoinsWithEvents) {
    GameObject* room = MakeRoom();
    auto* group = room->AddComponent<UIInteractionSelectGroup>();
    RoomObject door = Interactive("门", room, 100);
    door.highlight->selectedOnStart = true;
    RoomObject bed = Interactive("床", room, 500);
    for (const RoomObject* o : {&door, &bed})
        o->object()->SetActive(true);
    host.Step();
    EXPECT_EQ(group->Current(), door.highlight);
    EXPECT_EQ(Look(door.picture), "outline");
    EXPECT_TRUE(events.empty()) << "starting selected publishes nothing";

    door.object()->SetActive(false);
    door.object()->SetActive(true);
    EXPECT_THAT(events, ElementsAre("Deselect:门", "Select:门"));
    host.Step();
    EXPECT_EQ(Look(door.picture), "outline");

    events.clear();
    bed.highlight->RequestSelect();
    bed.object()->SetActive(false);
    EXPECT_THAT(events, ElementsAre("Deselect:门", "Select:床", "Deselect:床"));
    EXPECT_EQ(group->Current(), nullptr);
}

TEST_F(UIInteractionTest, APictureWithoutTheTwoSwitchesWarnsOnceAndIsNeverLit) {
    GameObject* room = MakeRoom();
    RoomObject plain = Interactive("墙", room, 100);
    plain.picture->material = nullptr;
    RoomObject eye = Interactive("眼", room, 500);
    eye.picture->material = std::make_shared<Platform::Material>(Platform::Material::defaultShader);
    for (const RoomObject* o : {&plain, &eye}) {
        o->control->selectOnClick = true;
        o->object()->SetActive(true);
    }
    Tap("墙");
    Tap("墙");
    Tap("眼");
    EXPECT_EQ(Count(materialWarning), 2u) << "once per object";
    EXPECT_EQ(Look(plain.picture), "plain");
    EXPECT_EQ(Look(eye.picture), "plain");
    EXPECT_EQ(plain.picture->material.get(), nullptr) << "no material, no copy";
    EXPECT_THAT(events,
                ElementsAre("Select:墙", "Click:墙", "Select:墙", "Click:墙", "Select:眼", "Click:眼"))
        << "the interaction goes on unlit";
}

TEST_F(UIInteractionTest, WithoutALevelSystemTheControlWarnsAndTheGroupStaysSilent) {
    GameObject* room = MakeRoom();
    room->AddComponent<UIInteractionSelectGroup>();
    RoomObject door = Interactive("门", room, 100);
    door.control->selectOnClick = true;
    door.object()->SetActive(true);
    Platform::Object::Destroy(system);
    host.Step();

    Tap("门");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Count("UIInteractionControl 未找到 LevelSystem，无法发送交互事件。"), 1u)
        << "only the click, not the group";
    EXPECT_EQ(Look(door.picture), "outline") << "the selection is still shown";
}

} // namespace
