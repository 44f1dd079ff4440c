#include "platform/ui/EventRecorder.h"
#include "testkit/UITestScene.h"

#include "platform/ui/ScrollRect.h"

namespace {

using Platform::Rect;
using Platform::RectTransform;

// A 400 × 300 viewport at (100, 100) with a 1000-unit content pinned to its top.
class ScrollRectTest : public Testkit::UITestScene {
protected:
    ScrollRectTest() {
        Platform::GameObject* canvas = MakeCanvas("Canvas");
        Platform::Image* view = MakeImage("View", canvas, 100, 100, 400, 300);
        scroll = view->gameObject()->AddComponent<Platform::ScrollRect>();
        content = Platform::GameObject::Create("Content", view->gameObject())->AddComponent<RectTransform>();
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        scroll->content = content;
        top = MakeImage("TopItem", content->gameObject(), 0, 900, 400, 100);
        top->gameObject()->AddComponent<EventRecorder>(journal);
        top->rectTransform()->SetAnchors({0, 0}, {0, 0});
        host.Step();
    }
    Platform::ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Platform::Image* top = nullptr;
    std::vector<std::string> journal;
};

TEST_F(ScrollRectTest, NormalizedPositionRunsFromTheBottomToTheTop) {
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->WorldRect().y, 100, 1e-3);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->WorldRect().y, 100 - 350, 1e-3);
}

TEST_F(ScrollRectTest, DraggingAndTheWheelMoveTheContentWithinItsBounds) {
    host.DragBetween({300, 150}, {300, 350});
    EXPECT_NEAR(content->WorldRect().Max().y, 400 + 200, 1e-3);
    // A drag far beyond the end stops at the content's bottom.
    host.DragBetween({300, 150}, {300, 1500});
    EXPECT_NEAR(content->WorldRect().y, 100, 1e-3);

    host.UI().Events().QueueScroll({300, 200}, 2);
    host.Step();
    EXPECT_NEAR(content->WorldRect().y, 100 - 2 * scroll->scrollSensitivity, 1e-3);
    host.UI().Events().QueueScroll({300, 200}, 100);
    host.Step();
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4);
}

TEST_F(ScrollRectTest, ContentOutsideTheViewportIsClippedForDrawingAndPointerEvents) {
    EXPECT_NE(top->rectTransform()->WorldRect().y, 0);
    host.TapAt({200, 350});
    EXPECT_FALSE(journal.empty());

    // Scrolled down, the top item lies above the viewport: a tap there misses it.
    scroll->SetVerticalNormalizedPosition(0);
    host.Step();
    const Rect item = top->rectTransform()->WorldRect();
    ASSERT_GT(item.y, 400);
    journal.clear();
    host.TapAt({200, item.Center().y});
    EXPECT_TRUE(journal.empty());

    bool clipped = false;
    for (const Platform::DrawCommand& command : host.UI().LastDrawList().commands)
        clipped = clipped || (command.clipped && command.clip.y == 100 && command.clip.height == 300);
    EXPECT_TRUE(clipped);
}

} // namespace
