#include "platform/ui/EventRecorder.h"
#include "testkit/UITestScene.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using Platform::GameObject;
using Platform::Vector2;
using ::testing::ElementsAre;

class EventSystemTest : public Testkit::UITestScene {
protected:
    EventRecorder* Recorded(Platform::Image* image) {
        return image->gameObject()->AddComponent<EventRecorder>(journal);
    }
    bool Has(const std::string& line) const {
        return std::find(journal.begin(), journal.end(), line) != journal.end();
    }
    std::vector<std::string> Only(const std::string& suffix) const {
        std::vector<std::string> lines;
        for (const std::string& line : journal)
            if (line.ends_with(suffix))
                lines.push_back(line);
        return lines;
    }
    Platform::EventSystem& Events() { return host.UI().Events(); }
    void Press(Vector2 p) {
        Events().QueuePointerDown(p);
        host.Step();
    }
    void Move(Vector2 p) {
        Events().QueuePointerMove(p);
        host.Step();
    }
    void Release(Vector2 p) {
        Events().QueuePointerUp(p);
        host.Step();
    }

    std::vector<std::string> journal;
};

TEST_F(EventSystemTest, TheTopMostTargetTakesTheTapByCanvasOrderThenDrawingOrder) {
    GameObject* high = MakeCanvas("High", 1);
    GameObject* low = MakeCanvas("Low", 0);
    Recorded(MakeImage("Over", high, 100, 100, 200, 200));
    Recorded(MakeImage("Under", low, 100, 100, 200, 200));
    Recorded(MakeImage("UnderLater", low, 100, 100, 200, 200));
    host.Step();

    host.TapAt({150, 150});
    EXPECT_THAT(Only(":Click"), ElementsAre("Over:Click"));

    high->GetComponent<Platform::Canvas>()->sortOrder = -1;
    journal.clear();
    host.TapAt({150, 150});
    // Within a canvas the later sibling is drawn above the earlier one.
    EXPECT_THAT(Only(":Click"), ElementsAre("UnderLater:Click"));

    low->Find("Under")->SetAsLastSibling();
    journal.clear();
    host.TapAt({150, 150});
    EXPECT_THAT(Only(":Click"), ElementsAre("Under:Click"));
}

TEST_F(EventSystemTest, NonTargetsAndGroupsThatDoNotBlockLetTheTapThrough) {
    GameObject* canvas = MakeCanvas("Canvas");
    Recorded(MakeImage("Back", canvas, 0, 0, 500, 500));
    Platform::Image* decoration = MakeImage("Decoration", canvas, 0, 0, 500, 500);
    decoration->raycastTarget = false;
    host.Step();
    host.TapAt({50, 50});
    EXPECT_THAT(Only(":Click"), ElementsAre("Back:Click"));

    // A panel whose group does not block raycasts, with a button in it under a group that
    // ignores its parents.
    GameObject* panel = MakeRect("Panel", canvas, 0, 0, 500, 500)->gameObject();
    panel->AddComponent<Platform::CanvasGroup>()->blocksRaycasts = false;
    Recorded(MakeImage("PanelFace", panel, 0, 0, 500, 500));
    Platform::Image* own = MakeImage("OwnGroup", panel, 300, 300, 100, 100);
    Recorded(own);
    own->gameObject()->AddComponent<Platform::CanvasGroup>()->ignoreParentGroups = true;
    host.Step();

    journal.clear();
    host.TapAt({50, 50});
    EXPECT_THAT(Only(":Click"), ElementsAre("Back:Click"));
    journal.clear();
    host.TapAt({350, 350});
    EXPECT_THAT(Only(":Click"), ElementsAre("OwnGroup:Click"));

    // Switched off objects take nothing.
    own->gameObject()->SetActive(false);
    journal.clear();
    host.TapAt({350, 350});
    EXPECT_THAT(Only(":Click"), ElementsAre("Back:Click"));
}

TEST_F(EventSystemTest, EventsReachTheFirstHandlerAmongTheParents) {
    GameObject* canvas = MakeCanvas("Canvas");
    Platform::Image* button = MakeImage("Button", canvas, 100, 100, 300, 100);
    Recorded(button);
    MakeImage("Label", button->gameObject(), 10, 10, 100, 50);
    host.Step();
    host.TapAt({120, 120});
    EXPECT_THAT(journal, ElementsAre("Button:Enter", "Button:Down", "Button:Up", "Button:Click"));
}

TEST_F(EventSystemTest, TapByNameGoesThroughTheRaycastSoACoveredObjectIsNotReached) {
    GameObject* canvas = MakeCanvas("Canvas");
    Recorded(MakeImage("Covered", canvas, 100, 100, 200, 200));
    Recorded(MakeImage("Cover", canvas, 0, 0, 1080, 1920));
    host.Step();
    std::string error;
    EXPECT_TRUE(host.Tap("Canvas/Covered", &error)) << error;
    EXPECT_THAT(Only(":Click"), ElementsAre("Cover:Click"));

    EXPECT_FALSE(host.Tap("Missing", &error));
    EXPECT_NE(error.find("no active object named \"Missing\""), std::string::npos);
    MakeImage("Cover", canvas, 0, 0, 10, 10);
    EXPECT_FALSE(host.Tap("Cover", &error));
    EXPECT_NE(error.find("ambiguous"), std::string::npos);
}

TEST_F(EventSystemTest, MovingPastTheThresholdDragsInsteadOfClicking) {
    GameObject* canvas = MakeCanvas("Canvas");
    Recorded(MakeImage("Item", canvas, 100, 100, 200, 200));
    host.Step();

    Press({150, 150});
    Move({155, 152});
    Release({155, 152});
    EXPECT_TRUE(Has("Item:Click"));
    EXPECT_FALSE(Has("Item:BeginDrag"));

    journal.clear();
    Press({150, 150});
    Move({170, 150});
    Move({190, 150});
    Release({190, 150});
    EXPECT_THAT(Only("Drag"), ElementsAre("Item:BeginDrag", "Item:Drag", "Item:Drag", "Item:EndDrag"));
    EXPECT_FALSE(Has("Item:Click"));
    // The press ends where the drag begins, and only there.
    EXPECT_THAT(Only("Up"), ElementsAre("Item:Up"));
    EXPECT_LT(std::find(journal.begin(), journal.end(), "Item:Up"),
              std::find(journal.begin(), journal.end(), "Item:Drag"));
}

// Makes an icon that follows the pointer while it is dragged, as a bag slot does.
class DragSource : public Platform::Component,
                   public Platform::IBeginDragHandler,
                   public Platform::IDragHandler,
                   public Platform::IEndDragHandler {
public:
    bool iconTakesRaycasts = false;
    Platform::Ref<GameObject> icon;

protected:
    void OnBeginDrag(Platform::PointerEventData& e) override {
        GameObject* made = GameObject::Create("DragIcon", gameObject()->Parent());
        auto* rect = made->AddComponent<Platform::RectTransform>();
        rect->SetSizeDelta({96, 96});
        rect->SetPosition({e.position.x, e.position.y, 0});
        made->AddComponent<Platform::Image>()->raycastTarget = iconTakesRaycasts;
        icon = made;
    }
    void OnDrag(Platform::PointerEventData& e) override {
        if (icon)
            icon->GetComponent<Platform::RectTransform>()->SetPosition({e.position.x, e.position.y, 0});
    }
    void OnEndDrag(Platform::PointerEventData&) override { Platform::Object::Destroy(icon.Get()); }
};

TEST_F(EventSystemTest, ADropReachesTheObjectUnderADragIconThatTakesNoRaycasts) {
    GameObject* canvas = MakeCanvas("Canvas");
    Platform::Image* slot = MakeImage("Slot", canvas, 100, 100, 100, 100);
    auto* source = slot->gameObject()->AddComponent<DragSource>();
    EventRecorder* target = Recorded(MakeImage("Door", canvas, 600, 600, 200, 200));
    host.Step();

    host.DragBetween({150, 150}, {700, 700});
    EXPECT_TRUE(Has("Door:Drop"));
    EXPECT_EQ(target->lastDropped.Get(), slot->gameObject());
    EXPECT_FALSE(source->icon);

    // The same drag with an icon that takes raycasts drops on the icon instead.
    source->iconTakesRaycasts = true;
    journal.clear();
    host.DragBetween({150, 150}, {700, 700});
    EXPECT_FALSE(Has("Door:Drop"));
}

TEST_F(EventSystemTest, HoverEntersAndExitsUpToTheCommonParent) {
    GameObject* canvas = MakeCanvas("Canvas");
    Platform::Image* row = MakeImage("Row", canvas, 0, 0, 600, 100);
    Recorded(row);
    Recorded(MakeImage("Left", row->gameObject(), 0, 0, 300, 100));
    Recorded(MakeImage("Right", row->gameObject(), 300, 0, 300, 100));
    host.Step();

    Move({100, 50});
    EXPECT_THAT(journal, ElementsAre("Left:Enter", "Row:Enter"));
    journal.clear();
    Move({400, 50});
    EXPECT_THAT(journal, ElementsAre("Left:Exit", "Right:Enter"));
    journal.clear();
    Move({400, 500});
    EXPECT_THAT(journal, ElementsAre("Right:Exit", "Row:Exit"));
    EXPECT_FALSE(Events().IsPointerOverGameObject());
}

// Notes whether Escape went down during its update.
class EscapeWatcher : public Platform::Component {
public:
    int seen = 0;

protected:
    void Update() override {
        if (Platform::Input::GetKeyDown(Platform::KeyCode::Escape))
            ++seen;
    }
};

TEST_F(EventSystemTest, TheBackKeyReachesTheGameAsEscape) {
    auto* watcher = GameObject::Create("Watcher")->AddComponent<EscapeWatcher>();
    host.Step();
    EXPECT_TRUE(host.Key("Back"));
    EXPECT_EQ(watcher->seen, 1);
    EXPECT_FALSE(Platform::Input::GetKey(Platform::KeyCode::Escape));
    std::string error;
    EXPECT_FALSE(host.Key("Hyper", &error));
    EXPECT_EQ(error, "unknown key \"Hyper\"");
}

} // namespace
