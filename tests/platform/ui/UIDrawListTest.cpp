#include "testkit/FixturePath.h"
#include "testkit/ResourceRoot.h"
#include "testkit/UITestScene.h"

#include "platform/content/Resources.h"
#include "platform/render/Renderer.h"
#include "platform/render/RgbaImage.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

#include <set>

namespace {

using Platform::DrawList;
using Platform::TextureKind;

class UIDrawListTest : public Testkit::UITestScene {
protected:
    static std::shared_ptr<Platform::Sprite> FixtureSprite(std::string_view path) {
        return Platform::Resources::Load<Platform::Sprite>(path);
    }

    const DrawList& Frame() {
        host.Step();
        return host.UI().LastDrawList();
    }

    Testkit::ResourceRoot root{Testkit::FixturePath("sprites")};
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
    panel->sprite = FixtureSprite("UI/Sprite/门");
    panel->imageType = Platform::ImageType::Sliced;
    panel->spriteBorder = {16, 16, 16, 16};

    const DrawList& list = Frame();
    ASSERT_EQ(list.indices.size(), 9u * 6u);
    std::set<float> xs;
    for (const Platform::Vertex& v : list.vertices)
        xs.insert(v.x);
    EXPECT_EQ(xs, (std::set<float>{100, 116, 384, 400}));
    EXPECT_EQ(list.commands[0].texture.kind, TextureKind::Sprite);
    EXPECT_EQ(list.commands[0].texture.spritePath, "UI/Sprite/门");

    panel->fillCenter = false;
    EXPECT_EQ(Frame().indices.size(), 8u * 6u);
}

TEST_F(UIDrawListTest, PreserveAspectFitsTheSpriteInsideTheRectangle) {
    Platform::GameObject* canvas = MakeCanvas("Canvas");
    Platform::Image* picture = MakeImage("Picture", canvas, 0, 0, 400, 400);
    picture->sprite = FixtureSprite("UI/Sprite/门");
    picture->preserveAspect = true;
    const DrawList& list = Frame();
    float minX = 1e9, maxX = -1e9;
    for (const Platform::Vertex& v : list.vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
    }
    // The 64 × 96 sprite fills the height; the pivot at the left keeps it on the left edge.
    EXPECT_EQ(minX, 0);
    EXPECT_NEAR(maxX, 400.0f * 64 / 96, 1e-3);
}

TEST_F(UIDrawListTest, AnImageMeasuresItsSpriteFromItsFile) {
    Platform::GameObject* canvas = MakeCanvas("Canvas");
    Platform::Image* image = MakeImage("Door", canvas, 0, 0, 10, 10);
    image->sprite = FixtureSprite("UI/Sprite/门");
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->Size(), (Platform::Vector2{64, 96}));
    // A file that is no picture has no size; the renderer reports it when drawing.
    image->sprite = FixtureSprite("UI/Sprite/Broken");
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->NativeSize(), (Platform::Vector2{0, 0}));
}

TEST_F(UIDrawListTest, ComponentsAddedOrDestroyedLaterChangeWhatIsDrawn) {
    Platform::GameObject* canvas = MakeCanvas("Canvas");
    Platform::Image* image = MakeImage("Changing", canvas, 0, 0, 50, 50);
    EXPECT_EQ(Frame().vertices.size(), 4u);
    auto* shadow = image->gameObject()->AddComponent<Platform::Shadow>();
    EXPECT_EQ(Frame().vertices.size(), 12u);
    Platform::Object::Destroy(shadow);
    EXPECT_EQ(Frame().vertices.size(), 4u) << "a destroyed component is gone before the frame draws";
    Platform::Object::Destroy(image);
    EXPECT_TRUE(Frame().vertices.empty());
}

// A list that clears and rebuilds its rows in one Update (the bag's slots) draws the new rows only.
class RowRebuilder : public Platform::Component {
public:
    void Update() override {
        if (rebuilt)
            return;
        rebuilt = true;
        Platform::Object::Destroy(gameObject()->Child(0));
        Platform::GameObject* row = Platform::GameObject::Create("NewRow", gameObject());
        auto* rect = row->AddComponent<Platform::RectTransform>();
        rect->SetSizeDelta({40, 40});
        row->AddComponent<Platform::Image>();
    }
    bool rebuilt = false;
};

TEST_F(UIDrawListTest, RowsDestroyedInAFrameAreNotDrawnInIt) {
    Platform::GameObject* canvas = MakeCanvas("Canvas");
    MakeImage("OldRow", canvas, 0, 0, 40, 40);
    EXPECT_EQ(Frame().vertices.size(), 4u);
    canvas->AddComponent<RowRebuilder>();
    EXPECT_EQ(Frame().vertices.size(), 4u) << "the old row is destroyed before drawing";
    EXPECT_EQ(canvas->ChildCount(), 1u);
    EXPECT_EQ(canvas->Child(0)->Name(), "NewRow");
}

// SDL's software rasteriser overflows on large textured triangles that reach past the picture: a
// portrait background a little larger than the screen once crashed every screenshot.
TEST_F(UIDrawListTest, ABackgroundLargerThanTheScreenIsDrawnWhole) {
    Platform::GameObject* canvas = MakeCanvas("Canvas");
    MakeImage("Background", canvas, -50, -50, 1180, 2020)->sprite = FixtureSprite("UI/Sprite/Both");
    std::string error;
    auto renderer = Platform::Renderer::CreateOffscreen(error, 1080, 1920);
    ASSERT_TRUE(renderer) << error;
    renderer->SetResourceRoot(Testkit::FixturePath("sprites"));
    renderer->Draw(Frame());
    const Platform::RgbaImage image = renderer->ReadPixels();
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1079, 1919}, std::pair{540, 960}}) {
        const std::uint8_t* p = image.At(x, y);
        EXPECT_EQ((std::array<int, 3>{p[0], p[1], p[2]}), (std::array<int, 3>{0, 0, 255})) << x << "," << y;
    }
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

// A text far longer than its rectangle: only what can be seen of it is meshed and drawn, in its
// own rectangle, in a scroll view's viewport as it scrolls, and under a typing count.
TEST_F(UIDrawListTest, ALongTextMeshesOnlyWhatCanBeSeenOfIt) {
    std::string longText;
    for (int i = 0; i < 20000; ++i)
        longText += "门";
    // A 600 × 200 label holds a few rows of a dozen or so glyphs at 36 pixels.
    constexpr std::size_t atMost = 300;
    Platform::GameObject* canvas = MakeCanvas("Canvas");
    auto* label = MakeRect("Label", canvas, 0, 0, 600, 200)->gameObject()->AddComponent<Platform::Text>();
    label->text = longText;
    const std::size_t shown = Frame().indices.size() / 6;
    EXPECT_GT(shown, 10u);
    EXPECT_LT(shown, atMost);
    EXPECT_LT(label->Mesh().Vertices().size(), 4 * atMost);
    // Past its first characters, a text is not even laid out.
    EXPECT_EQ(label->Layout().characterCount, static_cast<int>(Platform::TextLayout::maxCharacters));
    label->visibleCharacters = 5;
    EXPECT_EQ(Frame().indices.size(), 5u * 6u);
    label->gameObject()->SetActive(false);

    Platform::Image* view = MakeImage("View", canvas, 100, 100, 400, 300);
    auto* scroll = view->gameObject()->AddComponent<Platform::ScrollRect>();
    auto* content =
        Platform::GameObject::Create("Content", view->gameObject())->AddComponent<Platform::RectTransform>();
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 60000});
    scroll->content = content;
    auto* page =
        Platform::GameObject::Create("Page", content->gameObject())->AddComponent<Platform::RectTransform>();
    page->SetAnchors({0, 0}, {1, 1});
    page->SetSizeDelta({0, 0});
    auto* scrolled = page->gameObject()->AddComponent<Platform::Text>();
    scrolled->text = longText;
    scrolled->raycastTarget = false;
    const auto firstDrawn = [&] {
        Frame();
        const auto& glyphs = scrolled->Layout().glyphs;
        return glyphs.empty() ? -1 : glyphs.front().characterIndex;
    };
    EXPECT_EQ(firstDrawn(), 0);
    scroll->SetVerticalNormalizedPosition(0.5f);
    const int middle = firstDrawn();
    EXPECT_GT(middle, 1000);
    EXPECT_LT(scrolled->Layout().glyphs.size(), atMost);
    // The glyphs meshed are those in the viewport, give or take a row.
    for (const Platform::Vertex& v : host.UI().LastDrawList().vertices) {
        EXPECT_GT(v.y, 100 - 100);
        EXPECT_LT(v.y, 400 + 100);
    }
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_GT(firstDrawn(), middle);
}

TEST_F(UIDrawListTest, WhatAnOpaqueFlatRectangleOverTheWholeScreenHidesIsLeftOut) {
    const float width = static_cast<float>(Platform::Screen::Width());
    const float height = static_cast<float>(Platform::Screen::Height());
    struct Case {
        const char* what;
        float x, y, width, height, alpha;
        bool textured;
        bool hides;
    };
    const Case cases[] = {
        {"opaque over the screen", 0, 0, width, height, 1, false, true},
        {"larger than the screen", -10, -10, width + 20, height + 20, 1, false, true},
        {"a pixel short", 0, 1, width, height - 1, 1, false, false},
        {"faded by a group", 0, 0, width, height, 0.99f, false, false},
        {"a picture, which may be transparent", 0, 0, width, height, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Platform::GameObject* canvas = MakeCanvas("Canvas");
        Platform::Image* room = MakeImage("Room", canvas, 0, 0, width, height);
        room->sprite = FixtureSprite("UI/Sprite/门");
        Platform::Image* cover = MakeImage("Cover", canvas, c.x, c.y, c.width, c.height);
        cover->color = Platform::Color(0.1f, 0.1f, 0.2f, 1);
        cover->gameObject()->AddComponent<Platform::CanvasGroup>()->alpha = c.alpha;
        if (c.textured)
            cover->sprite = FixtureSprite("UI/Sprite/门");
        MakeImage("Button", canvas, 100, 100, 200, 80)->color = Platform::Color::Red();

        const DrawList& list = Frame();
        bool roomDrawn = false;
        for (const Platform::DrawCommand& command : list.commands)
            roomDrawn |= command.texture.spritePath == "UI/Sprite/门" && command.rect.width == width;
        EXPECT_EQ(roomDrawn, !c.hides);
        EXPECT_EQ(list.vertices.size(), c.hides ? 8u : 12u) << "the cover and the button stay";
        canvas->SetActive(false);
    }
}

} // namespace
