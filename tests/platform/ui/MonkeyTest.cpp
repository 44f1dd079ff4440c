#include "testkit/UITestScene.h"

#include "platform/runtime/Random.h"
#include "platform/tools/Monkey.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Text.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

using Platform::GameObject;
using Platform::Monkey;
using Platform::MonkeyAction;
using Platform::MonkeyMemory;
using Platform::MonkeyResult;

long long Count(const MonkeyResult& result, MonkeyAction action) {
    return result.figures.byKind[static_cast<std::size_t>(action)];
}

// A bag slot in small: it can be dragged, and says so.
class Draggable : public Platform::Component, public Platform::IDragHandler {
protected:
    void OnDrag(Platform::PointerEventData&) override {}
};

// Counts what is dropped on it from `source`.
class DropCounter : public Platform::Component, public Platform::IDropHandler {
public:
    Platform::Ref<GameObject> source;
    int drops = 0;

protected:
    void OnDrop(Platform::PointerEventData& e) override { drops += e.pointerDrag.Get() == source.Get(); }
};

class MonkeyTest : public Testkit::UITestScene {
protected:
    MonkeyTest() { canvas = MakeCanvas("Canvas"); }

    // A button that counts its clicks on a label beside it, so that each click changes the screen.
    Platform::Text* CountingButton(const std::string& name, float x, float y) {
        auto* button =
            MakeImage(name, canvas, x, y, 200, 120)->gameObject()->AddComponent<Platform::Button>();
        auto* label = MakeRect(name + "Clicks", canvas, x, y + 150, 200, 60)
                          ->gameObject()
                          ->AddComponent<Platform::Text>();
        label->text = "0";
        button->onClick.AddListener([label] { label->text = std::to_string(std::stoi(label->text) + 1); });
        return label;
    }

    GameObject* canvas = nullptr;
};

TEST_F(MonkeyTest, TapsAndDragsReachWhatAPlayerCouldReach) {
    const Platform::Text* open = CountingButton("Open", 100, 1400);
    const Platform::Text* covered = CountingButton("Covered", 600, 1400);
    MakeImage("Cover", canvas, 550, 1350, 300, 220);
    Platform::Image* slot = MakeImage("Slot", canvas, 100, 100, 150, 150);
    slot->gameObject()->AddComponent<Draggable>();
    auto* door = MakeImage("Door", canvas, 500, 600, 300, 400)->gameObject()->AddComponent<DropCounter>();
    door->source = slot->gameObject();
    host.Step();

    Platform::Random::SetSeed(11);
    Monkey monkey(host, {}, {});
    const MonkeyResult result = monkey.Run(600);
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.figures.actions, 600);
    EXPECT_NE(open->text, "0");
    EXPECT_EQ(covered->text, "0");
    EXPECT_GT(door->drops, 0);
    for (const MonkeyAction kind : {MonkeyAction::TapObject, MonkeyAction::TapPoint, MonkeyAction::DragItem,
                                    MonkeyAction::Drag, MonkeyAction::Escape, MonkeyAction::Wait})
        EXPECT_GT(Count(result, kind), 0) << static_cast<int>(kind);
    // Without a restart hook there are none.
    EXPECT_EQ(Count(result, MonkeyAction::Restart), 0);
    EXPECT_TRUE(result.figures.restarts.empty());
    EXPECT_EQ(result.figures.memory, MonkeyMemory::NotJudged);
}

TEST_F(MonkeyTest, ASeedPlaysTheSameActionsAgain) {
    // Clicks count where the screen does not show them, so that every run starts from the same screen.
    int clicks = 0;
    for (float x : {100.0f, 600.0f}) {
        auto* button =
            MakeImage("Button", canvas, x, 900, 300, 200)->gameObject()->AddComponent<Platform::Button>();
        button->onClick.AddListener([&clicks] { ++clicks; });
    }
    host.Step();
    const auto digest = [this](std::uint64_t seed) {
        Platform::Random::SetSeed(seed);
        return Monkey(host, {}, {}).Run(300).figures.digest;
    };
    const std::uint64_t first = digest(5);
    EXPECT_GT(clicks, 0);
    EXPECT_EQ(digest(5), first);
    EXPECT_NE(digest(6), first);
}

TEST_F(MonkeyTest, AScreenThatNoActionChangesIsStuck) {
    MakeImage("Wall", canvas, 0, 0, 1080, 1920);
    host.Step();
    Monkey monkey(host, {}, {});
    monkey.SetStuckAfter(40);
    const MonkeyResult result = monkey.Run(1000);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message,
              "the screen was stuck: no action changed it for 40 actions, from action 1 to 40");
    EXPECT_EQ(result.figures.actions, 40);
    EXPECT_EQ(result.figures.longestUnchanged, 40);

    std::ostringstream printed;
    Monkey::Print(result, printed);
    EXPECT_NE(printed.str().find("monkey: the longest run of actions without a change of the screen: 40"),
              std::string::npos)
        << printed.str();
    EXPECT_NE(printed.str().find("monkey: failed: the screen was stuck"), std::string::npos) << printed.str();
}

TEST_F(MonkeyTest, ObjectsLeftBehindByEachRestartAreMemoryGrowth) {
    Platform::Text* label =
        MakeRect("Restarts", canvas, 0, 0, 400, 100)->gameObject()->AddComponent<Platform::Text>();
    int restarts = 0;
    Platform::Ref<GameObject> form;
    // A restart that replaces its form leaves nothing behind.
    const auto replace = [&] {
        label->text = std::to_string(++restarts);
        Platform::Object::Destroy(form.Get());
        form = GameObject::Create("Form", canvas);
        for (int i = 0; i < 50; ++i)
            GameObject::Create("Part", form.Get())->AddComponent<Platform::RectTransform>();
    };
    Monkey flat(host, {}, replace);
    flat.SetStuckAfter(1'000'000);
    const MonkeyResult kept = flat.Run(4000);
    EXPECT_TRUE(kept.ok) << kept.message;
    ASSERT_GE(kept.figures.restarts.size(), 4u);
    EXPECT_EQ(kept.figures.memory, MonkeyMemory::Flat);
    EXPECT_EQ(kept.figures.restarts.front().sceneComponents, kept.figures.restarts.back().sceneComponents);
    EXPECT_EQ(kept.figures.restarts.front().liveObjects, kept.figures.restarts.back().liveObjects);

    // One that forgets the old form keeps 50 components more each time.
    Monkey leaking(host, {}, [&] {
        form = nullptr;
        replace();
    });
    leaking.SetStuckAfter(1'000'000);
    const MonkeyResult grown = leaking.Run(4000);
    EXPECT_FALSE(grown.ok);
    EXPECT_EQ(grown.figures.memory, MonkeyMemory::Grew);
    EXPECT_EQ(grown.message.rfind("the scenes grew across restarts: ", 0), 0u) << grown.message;

    // One that keeps two megabytes more on the heap each time, objects all alike. The seed gives
    // restarts enough in both halves of the run to judge memory.
    Platform::Random::SetSeed(3);
    std::vector<std::vector<char>> hoard;
    Monkey hoarding(host, {}, [&] {
        hoard.emplace_back(2u << 20, 'k');
        replace();
    });
    hoarding.SetStuckAfter(1'000'000);
    const MonkeyResult hoarded = hoarding.Run(4000);
    EXPECT_FALSE(hoarded.ok);
    EXPECT_EQ(hoarded.message.rfind("the heap grew across restarts: ", 0), 0u) << hoarded.message;
}

} // namespace
