#include "UITestScene.h"

#include "platform/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

#include <set>

namespace {

using Platform::DrawList;
using Platform::TextureKind;

class UIDrawListTest : public UITestScene {
protected:
    const DrawList& Frame() {
        host.Step();
        return host.UI().LastDrawList();
    }
};

TEST_F(UIDrawListTest, CanvasesDrawInSortOrderAndGroupsFadeTheirSubtree) {
    Platform::GameObject* above = MakeCanvas("Above", 5);
    Platform::GameObject* below = MakeCanvas("Below", 0);
    MakeImage("Red", above, 0, 0, 10, 10)->color = Platform::Color::Red();
    Platform::Image* faded = MakeImage("Faded", below, 0, 0, 10, 10);
    faded->gameObject()->AddComponent<Platform::CanvasGroup>()->alpha = 0.5f;
    below->AddComponent<Platform::CanvasGroup>()->alpha = 0.5f;

    const DrawList& list = Frame();
    ASSERT_EQ(list.vertices.size(), 8u);
    EXPECT_NEAR(list.vertices[0].color.a, 0.25f, 1e-3);
    EXPECT_EQ(list.vertices[4].color.r, 1);
    EXPECT_EQ(list.vertices[4].color.g, 0);
    // Both flat quads share one command.
    EXPECT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].indexCount, 12u);
}

TEST_F(UIDrawListTest, ASlicedImageKeepsItsBordersAndStretchesTheMiddle) {
    Platform::GameObject* canvas = MakeCanvas("Canvas");
    Platform::Image* panel = MakeImage("Panel", canvas, 100, 100, 300, 200);
    panel->sprite = Platform::UISprite::Create("UI/Sprite/Panel", {64, 64}, {16, 16, 16, 16});
    panel->type = Platform::ImageType::Sliced;

    const DrawList& list = Frame();
    ASSERT_EQ(list.indices.size(), 9u * 6u);
    std::set<float> xs;
    for (const Platform::Vertex& v : list.vertices)
        xs.insert(v.x);
    EXPECT_EQ(xs, (std::set<float>{100, 116, 384, 400}));
    EXPECT_EQ(list.commands[0].texture.kind, TextureKind::Sprite);
    EXPECT_EQ(list.commands[0].texture.spritePath, "UI/Sprite/Panel");

    panel->fillCenter = false;
    EXPECT_EQ(Frame().indices.size(), 8u * 6u);
}

TEST_F(UIDrawListTest, PreserveAspectFitsTheSpriteInsideTheRectangle) {
    Platform::GameObject* canvas = MakeCanvas("Canvas");
    Platform::Image* picture = MakeImage("Picture", canvas, 0, 0, 400, 400);
    picture->sprite = Platform::UISprite::Create("UI/Sprite/Wide", {200, 100});
    picture->preserveAspect = true;
    const DrawList& list = Frame();
    float minY = 1e9, maxY = -1e9;
    for (const Platform::Vertex& v : list.vertices) {
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    // Pivot at the bottom: the 400 × 200 picture sits on the rectangle's lower edge.
    EXPECT_EQ(minY, 0);
    EXPECT_EQ(maxY, 200);
}

TEST_F(UIDrawListTest, ALoadedSpriteKnowsItsSizeAndAMissingOneIsReported) {
    const std::string root = std::string(KESTREL_SOURCE_DIR) + "/tests/fixtures/sprites";
    const auto door = Platform::UISprite::Load("UI/Sprite/门", {}, root);
    EXPECT_GT(door->size.x, 0);
    EXPECT_GT(door->size.y, 0);
    Platform::LogCapture log;
    const auto missing = Platform::UISprite::Load("UI/Sprite/Nothing", {}, root);
    EXPECT_EQ(missing->size.x, 0);
    EXPECT_TRUE(log.Contains("UI/Sprite/Nothing", Platform::LogLevel::Warning));
}

TEST_F(UIDrawListTest, TheShadowCopyIsDrawnBelowTheGraphic) {
    Platform::GameObject* canvas = MakeCanvas("Canvas");
    Platform::Image* image = MakeImage("Shadowed", canvas, 100, 100, 50, 50);
    image->gameObject()->AddComponent<Platform::Shadow>()->SetEffectDistance({4, -6});
    const DrawList& list = Frame();
    ASSERT_EQ(list.vertices.size(), 12u);
    EXPECT_EQ(list.vertices[0].x, 104);
    EXPECT_EQ(list.vertices[0].y, 94);
    EXPECT_NEAR(list.vertices[0].color.a, 0.5f, 0.01);
    EXPECT_EQ(list.vertices[0].color.r, 0);
    EXPECT_EQ(list.vertices[6].x, 100);
    EXPECT_EQ(list.vertices[6].color.a, 1);
}

TEST_F(UIDrawListTest, TextDrawsGlyphsAndTellsItsVisibleText) {
    Platform::GameObject* canvas = MakeCanvas("Canvas");
    auto* label = MakeRect("Label", canvas, 0, 0, 600, 200)->gameObject()->AddComponent<Platform::Text>();
    label->text = "门<color=#ff0000>开了</color>吗";
    label->visibleCharacters = 3;
    const DrawList& list = Frame();
    EXPECT_EQ(label->VisibleText(), "门开了");
    ASSERT_FALSE(list.commands.empty());
    EXPECT_EQ(list.commands[0].texture.kind, TextureKind::Glyphs);
    EXPECT_EQ(list.indices.size(), 3u * 6u);
}

} // namespace
