#include "testkit/UITestScene.h"

#include "platform/runtime/Log.h"
#include "platform/ui/CanvasScaler.h"

namespace {

using Platform::Rect;
using Platform::RectTransform;
using Platform::Vector2;
using Platform::Vector3;

class RectTransformTest : public Testkit::UITestScene {
protected:
    RectTransformTest() {
        canvas = MakeCanvas("Canvas");
        // A 400 × 200 parent whose lower-left corner is at (100, 100) on the screen.
        parent = MakeRect("Parent", canvas, 100, 100, 400, 200);
    }
    Platform::GameObject* canvas = nullptr;
    RectTransform* parent = nullptr;
};

struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector3 scale;
    Rect expected;
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheWorldRectangle) {
    const AnchorCase cases[] = {
        {"pinned to the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {1, 1, 1},
         {250, 175, 100, 50}},
        {"lower-left pivot", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {1, 1, 1}, {110, 120, 30, 40}},
        {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {1, 1, 1}, {440, 240, 50, 50}},
        {"stretched over the parent",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {1, 1, 1},
         {100, 100, 400, 200}},
        {"stretched with a margin and a shift",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {5, 0},
         {-20, -40},
         {1, 1, 1},
         {115, 120, 380, 160}},
        {"stretched across, pivot at the bottom",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0},
         {0, 0},
         {0, 60},
         {1, 1, 1},
         {100, 200, 400, 60}},
        {"scaled about its pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {50, 50},
         {2, 2, 1},
         {250, 150, 100, 100}},
        {"scaled about a corner pivot",
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0},
         {50, 50},
         {2, 3, 1},
         {100, 100, 100, 150}},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rect =
            Platform::GameObject::Create("Child", parent->gameObject())->AddComponent<RectTransform>();
        rect->SetAnchors(c.anchorMin, c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetAnchoredPosition(c.anchoredPosition);
        rect->SetSizeDelta(c.sizeDelta);
        rect->SetLocalScale(c.scale);
        const Rect world = rect->WorldRect();
        EXPECT_NEAR(world.x, c.expected.x, 1e-3);
        EXPECT_NEAR(world.y, c.expected.y, 1e-3);
        EXPECT_NEAR(world.width, c.expected.width, 1e-3);
        EXPECT_NEAR(world.height, c.expected.height, 1e-3);
    }
}

TEST_F(RectTransformTest, OffsetsMoveTheCornersAndReadBack) {
    RectTransform* rect =
        Platform::GameObject::Create("Child", parent->gameObject())->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({10, 20});
    rect->SetOffsetMax({-30, -40});
    EXPECT_EQ(rect->WorldRect(), (Rect{110, 120, 360, 140}));
    EXPECT_EQ(rect->OffsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rect->OffsetMax(), (Vector2{-30, -40}));
}

TEST_F(RectTransformTest, WorldPositionRoundTripsUnderAScaledParent) {
    parent->SetLocalScale({2, 2, 1});
    RectTransform* rect =
        Platform::GameObject::Create("Child", parent->gameObject())->AddComponent<RectTransform>();
    rect->SetSizeDelta({10, 10});
    rect->SetPosition({500, 600, 0});
    EXPECT_NEAR(rect->Position().x, 500, 1e-3);
    EXPECT_NEAR(rect->Position().y, 600, 1e-3);
    EXPECT_EQ(rect->LossyScale(), (Vector3{2, 2, 1}));
    EXPECT_NEAR(rect->WorldRect().width, 20, 1e-3);

    std::array<Vector3, 4> corners;
    rect->GetWorldCorners(corners);
    EXPECT_EQ(corners[0].XY(), (Vector2{490, 590}));
    EXPECT_EQ(corners[1].XY(), (Vector2{490, 610}));
    EXPECT_EQ(corners[2].XY(), (Vector2{510, 610}));
    EXPECT_EQ(corners[3].XY(), (Vector2{510, 590}));
    EXPECT_EQ(rect->ScreenPointToLocalPoint({510, 600}), (Vector2{5, 0}));
}

TEST_F(RectTransformTest, ParentResizeKeepsAnchoredChildrenInPlace) {
    RectTransform* rect =
        Platform::GameObject::Create("Child", parent->gameObject())->AddComponent<RectTransform>();
    rect->SetAnchors({1, 1}, {1, 1});
    rect->SetPivot({1, 1});
    rect->SetSizeDelta({20, 20});
    parent->SetSizeDelta({600, 300});
    EXPECT_EQ(rect->WorldRect(), (Rect{680, 380, 20, 20}));
}

TEST_F(RectTransformTest, AScaledCanvasCoversTheScreenInReferenceUnits) {
    Platform::Screen::SetSize(720, 1280);
    canvas->AddComponent<Platform::CanvasScaler>();
    auto* root = canvas->GetComponent<RectTransform>();
    EXPECT_NEAR(root->Size().x, 1080, 1e-2);
    EXPECT_NEAR(root->Size().y, 1920, 1e-2);
    EXPECT_NEAR(root->WorldRect().width, 720, 1e-2);
    RectTransform* corner = Platform::GameObject::Create("Corner", canvas)->AddComponent<RectTransform>();
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({108, 192});
    const Rect world = corner->WorldRect();
    EXPECT_NEAR(world.x, 720 - 72, 1e-2);
    EXPECT_NEAR(world.y, 1280 - 128, 1e-2);
    EXPECT_NEAR(world.Max().x, 720, 1e-2);
}

TEST_F(RectTransformTest, AMoveKeepsTheScreenPlacementOrTheLocalValues) {
    parent->SetLocalScale({2, 2, 1});
    RectTransform* other = MakeRect("Other", canvas, 600, 900, 300, 300);
    other->SetLocalScale({0.5f, 0.5f, 1});
    RectTransform* rect = MakeRect("Child", parent->gameObject(), 10, 20, 40, 30);
    const Rect before = rect->WorldRect();

    rect->SetParent(other->gameObject(), Platform::KeepPlacement::World);
    EXPECT_EQ(rect->gameObject()->Parent(), other->gameObject());
    EXPECT_NEAR(rect->WorldRect().x, before.x, 1e-3);
    EXPECT_NEAR(rect->WorldRect().y, before.y, 1e-3);
    EXPECT_NEAR(rect->WorldRect().width, before.width, 1e-3);
    EXPECT_NEAR(rect->WorldRect().height, before.height, 1e-3);
    EXPECT_EQ(rect->LocalScale(), (Vector3{4, 4, 1}));

    rect->SetParent(parent->gameObject(), Platform::KeepPlacement::Local);
    EXPECT_EQ(rect->LocalScale(), (Vector3{4, 4, 1}));
    EXPECT_NE(rect->WorldRect().x, before.x);

    Platform::LogCapture log;
    parent->SetParent(rect->gameObject(), Platform::KeepPlacement::World);
    EXPECT_EQ(parent->gameObject()->Parent(), canvas) << "a move into its own subtree changes nothing";
    EXPECT_EQ(parent->LocalScale(), (Vector3{2, 2, 1}));
    EXPECT_TRUE(log.Contains("which is itself or inside it", Platform::LogLevel::Error));
}

TEST_F(RectTransformTest, TheSafeAreaIsASettingThatDefaultsToTheWholeScreen) {
    EXPECT_EQ(Platform::Screen::SafeArea().width, 1080);
    EXPECT_EQ(Platform::Screen::SafeArea().height, 1920);
    Platform::Screen::SetSafeArea({0, 80, 1080, 1760});
    EXPECT_EQ(Platform::Screen::SafeArea().y, 80);
    Platform::Screen::ResetSafeArea();
    Platform::Screen::SetSize(720, 1280);
    EXPECT_EQ(Platform::Screen::SafeArea().width, 720);
}

} // namespace
