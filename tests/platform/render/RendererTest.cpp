#include "platform/render/Renderer.h"

#include "level/InteractionEffect.h"
#include "platform/render/DrawEffect.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/runtime/Log.h"
#include "testkit/FixturePath.h"
#include "ui/screens/EyeLidEffect.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <utility>

namespace Platform {
namespace {

constexpr int size = 200;

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Kestrel::InteractionEffect::Register();
        Kestrel::UI::EyeLidEffect::Register();
        std::string error;
        renderer = Renderer::CreateOffscreen(error, size, size);
        ASSERT_TRUE(renderer) << error;
        renderer->SetResourceRoot(Testkit::FixturePath("sprites"));
        list.width = size;
        list.height = size;
    }

    // The pixel at UI position (x, y), origin bottom left.
    std::array<int, 4> Pixel(int x, int y) {
        const RgbaImage image = renderer->ReadPixels();
        const std::uint8_t* p = image.At(x, size - 1 - y);
        return {p[0], p[1], p[2], p[3]};
    }

    std::shared_ptr<Material> Interaction(bool outline, bool highlight) {
        auto material = std::make_shared<Material>(Kestrel::InteractionEffect::shader);
        material->SetFloat("_OutlineEnabled", outline ? 1.f : 0.f);
        material->SetFloat("_HighlightEnabled", highlight ? 1.f : 0.f);
        material->SetColor("_OutlineColor", Color(0, 1, 0, 1));
        return material;
    }

    std::unique_ptr<Renderer> renderer;
    DrawList list;
    DrawListBuilder draw{list};
};

TEST_F(RendererTest, HalfAlphaQuadBlendsOverTheBackground) {
    renderer->SetClearColor(Color::White());
    draw.Quad({50, 50, 100, 100}, {}, Color(1, 0, 0, 0.5f));
    renderer->Draw(list);
    const auto inside = Pixel(100, 100);
    EXPECT_EQ(inside[0], 255);
    EXPECT_NEAR(inside[1], 128, 2);
    EXPECT_EQ(Pixel(10, 10), (std::array<int, 4>{255, 255, 255, 255}));
}

// Triangles that are no rectangles, sharing their edges: each pixel is blended once, so a
// translucent shape shows no darker seams and no gaps.
TEST_F(RendererTest, TrianglesSharingEdgesBlendEachPixelOnce) {
    renderer->SetClearColor(Color::White());
    const Color red(1, 0, 0, 0.5f);
    list.vertices.push_back({100, 100, red});
    for (int corner = 0; corner < 7; ++corner) {
        const double angle = corner * 2 * 3.14159265358979 / 6 + 0.3;
        list.vertices.push_back({100 + 80 * static_cast<float>(std::cos(angle)),
                                 100 + 80 * static_cast<float>(std::sin(angle)), red});
    }
    for (std::uint32_t corner = 1; corner <= 6; ++corner)
        list.indices.insert(list.indices.end(), {0, corner, corner + 1});
    DrawCommand fan;
    fan.indexCount = static_cast<std::uint32_t>(list.indices.size());
    list.commands.push_back(fan);
    renderer->Draw(list);
    for (int x = 40; x <= 160; ++x)
        for (int y : {100, 130, 71}) {
            const auto pixel = Pixel(x, y);
            ASSERT_EQ(pixel[0], 255) << x << ", " << y;
            ASSERT_NEAR(pixel[1], 128, 2) << x << ", " << y;
        }
}

// A turned sprite is left to SDL and upright rectangles are drawn directly: the order of the list holds.
TEST_F(RendererTest, DrawingOrderHoldsBetweenTurnedAndUprightShapes) {
    const auto turnedSprite = [this] {
        const std::uint32_t first = static_cast<std::uint32_t>(list.vertices.size());
        const Color white = Color::White();
        list.vertices.insert(list.vertices.end(), {{100, 20, white, 0, 1},
                                                   {180, 100, white, 1, 1},
                                                   {100, 180, white, 1, 0},
                                                   {20, 100, white, 0, 0}});
        DrawCommand command;
        command.texture = {TextureKind::Sprite, "UI/Sprite/Both"};
        command.firstIndex = static_cast<std::uint32_t>(list.indices.size());
        command.indexCount = 6;
        command.rect = {20, 20, 160, 160};
        list.indices.insert(list.indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
        list.commands.push_back(command);
    };
    // The sprite is blue; the square red.
    const std::array<int, 4> red{255, 0, 0, 255};
    turnedSprite();
    draw.Quad({90, 90, 20, 20}, {}, Color::Red());
    renderer->Draw(list);
    EXPECT_EQ(Pixel(100, 100), red) << "the square over the sprite";

    list.Clear();
    draw.Quad({90, 90, 20, 20}, {}, Color::Red());
    turnedSprite();
    renderer->Draw(list);
    EXPECT_EQ(Pixel(100, 100)[0], 0) << "the sprite over the square";
}

TEST_F(RendererTest, UiSpaceHasItsOriginAtTheBottomLeft) {
    draw.Quad({0, 0, 50, 50}, {}, Color::Red());
    renderer->Draw(list);
    const RgbaImage image = renderer->ReadPixels();
    EXPECT_EQ(image.At(10, size - 10)[0], 255) << "bottom-left of the picture";
    EXPECT_EQ(image.At(10, 10)[0], 0) << "top-left stays clear";
}

TEST_F(RendererTest, AdjacentRectanglesAtFractionalEdgesLeaveNoGap) {
    draw.Quad({0.3f, 0, 100.4f, 10.6f}, {}, Color::Red());
    draw.Quad({100.7f, 0, 99.6f, 10.6f}, {}, Color(0, 1, 0, 0.5f));
    draw.Quad({0.3f, 10.6f, 100.4f, 10}, {TextureKind::Sprite, "UI/Sprite/Both"}, Color::White());
    draw.Quad({100.7f, 10.6f, 99.6f, 10}, {TextureKind::Sprite, "UI/Sprite/Both"}, Color::White());
    renderer->Draw(list);
    const RgbaImage image = renderer->ReadPixels();
    for (int x = 0; x < size; ++x)
        for (int y = size - 20; y < size; ++y) {
            const std::uint8_t* pixel = image.At(x, y);
            ASSERT_GT(pixel[0] + pixel[1] + pixel[2], 0) << x << ", " << y;
        }
}

TEST_F(RendererTest, DrawsPngAndSvgSpritesAndPrefersSvg) {
    draw.Quad({0, 0, 64, 96}, {TextureKind::Sprite, "UI/Sprite/门"}, Color::White());
    draw.Quad({100, 0, 50, 50}, {TextureKind::Sprite, "UI/Sprite/Both"}, Color::White());
    draw.Quad({100, 100, 64, 96}, {TextureKind::Sprite, "UI/Sprite/钥匙"}, Color::White());
    renderer->Draw(list);
    const auto door = Pixel(20, 30);
    EXPECT_GT(door[0], 100);
    EXPECT_LT(door[2], 80);
    EXPECT_EQ(Pixel(1, 94)[0], 0) << "transparent corner of the door";
    EXPECT_EQ(Pixel(125, 25), (std::array<int, 4>{0, 0, 255, 255})) << "the SVG wins over the PNG";
    const auto keyShaft = Pixel(132, 110);
    EXPECT_GT(keyShaft[0], 150) << "golden key shaft";
}

TEST_F(RendererTest, MissingSpriteDrawsNothingAndIsLoggedOnce) {
    LogCapture log;
    draw.Quad({0, 0, 100, 100}, {TextureKind::Sprite, "UI/Sprite/无"}, Color::White());
    renderer->Draw(list);
    renderer->Draw(list);
    EXPECT_EQ(Pixel(50, 50)[0], 0);
    int warnings = 0;
    for (const LogEntry& entry : log.Entries())
        warnings += entry.message.find("UI/Sprite/无") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(RendererTest, ClipRectangleCutsCommands) {
    draw.SetClip(ScreenRect{0, 0, 100, 200});
    draw.Quad({0, 0, 200, 200}, {}, Color::Red());
    renderer->Draw(list);
    EXPECT_EQ(Pixel(50, 100)[0], 255);
    EXPECT_EQ(Pixel(150, 100)[0], 0);
}

TEST_F(RendererTest, DrawsLaidOutText) {
    TextSettings settings;
    settings.fontSize = 40;
    settings.width = 200;
    settings.height = 100;
    settings.color = Color::White();
    draw.Text(TextLayout::Build("中文", settings), 0, 100);
    renderer->Draw(list);
    const RgbaImage image = renderer->ReadPixels();
    int lit = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            lit += image.At(x, y)[0] > 200;
    EXPECT_GT(lit, 200);
}

TEST_F(RendererTest, OutlineSurroundsTheSpriteShapeOnlyWhenEnabled) {
    const ScreenRect door{60, 50, 64, 96};
    draw.Quad(door, {TextureKind::Sprite, "UI/Sprite/门"}, Color::White(), Interaction(false, false));
    renderer->Draw(list);
    EXPECT_EQ(Pixel(60, 80)[1], 0) << "no outline when off";

    list.Clear();
    draw.Quad(door, {TextureKind::Sprite, "UI/Sprite/门"}, Color::White(), Interaction(true, false));
    renderer->Draw(list);
    // The door's shape starts 4 pixels inside its rectangle; 6 pixels of outline reach past it.
    EXPECT_GT(Pixel(60, 80)[1], 200) << "outline beside the door";
    EXPECT_EQ(Pixel(60 - 8, 80)[1], 0) << "nothing beyond the outline's width";
    const auto doorBody = Pixel(70, 80);
    EXPECT_GT(doorBody[0], doorBody[1]) << "the sprite itself is drawn over the outline";
}

TEST_F(RendererTest, HighlightBrightensTheSprite) {
    const ScreenRect door{60, 50, 64, 96};
    draw.Quad(door, {TextureKind::Sprite, "UI/Sprite/门"}, Color::White(), Interaction(false, false));
    renderer->Draw(list);
    const auto plain = Pixel(70, 80);
    list.Clear();
    draw.Quad(door, {TextureKind::Sprite, "UI/Sprite/门"}, Color::White(), Interaction(false, true));
    renderer->Draw(list);
    const auto bright = Pixel(70, 80);
    for (int c = 0; c < 3; ++c)
        EXPECT_GT(bright[c], plain[c] + 20) << c;
    EXPECT_EQ(Pixel(61, 145)[0], 0) << "the transparent corner stays dark";
}

// An application's own effect, known to the renderer only by its registered shader name: a bar
// across the middle of the command's rectangle in place of its triangles.
class BarEffect : public DrawEffect {
public:
    bool DrawsShape() const override { return true; }
    void Shape(const Material& material, const ScreenRect& rect, const Color& tint,
               EffectShape& shape) const override {
        shape.Clear();
        shape.color = material.GetColor("_Bar");
        shape.color.a *= tint.a;
        shape.solids.push_back({rect.x, rect.y + rect.height / 4, rect.width, rect.height / 2});
    }
};

TEST_F(RendererTest, AnEffectRegisteredUnderAShaderNameDrawsInPlaceOfTheCommand) {
    DrawEffect::Register("Test/Bar", {{}, {{"_Bar", Color::Red()}}}, std::make_shared<BarEffect>());
    renderer->SetClearColor(Color::White());
    auto bar = std::make_shared<Material>("Test/Bar");
    draw.Quad({0, 0, size, size}, {}, Color::White(), bar);
    renderer->Draw(list);
    EXPECT_EQ(Pixel(size / 2, size / 2), (std::array<int, 4>{255, 0, 0, 255})) << "the bar";
    EXPECT_EQ(Pixel(size / 2, 10), (std::array<int, 4>{255, 255, 255, 255})) << "not the quad itself";
    list.Clear();
    bar->SetColor("_Bar", Color(0, 0, 1, 1));
    draw.Quad({0, 0, size, size}, {}, Color(1, 1, 1, 0.5f), bar);
    renderer->Draw(list);
    const auto half = Pixel(size / 2, size / 2);
    EXPECT_NEAR(half[0], 128, 2) << "the graphic's alpha, as the effect takes it";
    EXPECT_EQ(half[2], 255);
}

std::shared_ptr<Material> Eye(float open) {
    auto material = std::make_shared<Material>(Kestrel::UI::EyeLidEffect::shader);
    material->SetFloat("_OpenAmount", open);
    material->SetColor("_Color", Color::Black());
    return material;
}

TEST_F(RendererTest, EyeLidsCoverAllButAnOpeningThatGrowsWithTheOpenAmount) {
    renderer->SetClearColor(Color::White());
    const ScreenRect screen{0, 0, size, size};
    auto centre = [&](float open) {
        list.Clear();
        draw.Quad(screen, {}, Color::White(), Eye(open));
        renderer->Draw(list);
        return Pixel(size / 2, size / 2)[0];
    };
    EXPECT_EQ(centre(0), 0) << "closed";
    EXPECT_GT(centre(0.3f), 240) << "the middle is open at 0.3";
    EXPECT_EQ(Pixel(size / 2, size - 2)[0], 0) << "upper lid";
    EXPECT_EQ(Pixel(size / 2, 1)[0], 0) << "lower lid";
    EXPECT_EQ(Pixel(1, size / 2 + 12)[0], 0) << "the corners close before the middle";
    // Between the lid and the clear middle the edge is soft: some grey on the way up.
    bool grey = false;
    for (int y = size / 2; y < size; ++y) {
        const int value = Pixel(size / 2, y)[0];
        grey = grey || (value > 30 && value < 220);
    }
    EXPECT_TRUE(grey);
    EXPECT_EQ(centre(1), 255);
    EXPECT_EQ(Pixel(1, 1)[0], 255) << "fully open: the lids have faded out";
}

TEST_F(RendererTest, EyeLidsTakeTheirColourAndTheGraphicsAlpha) {
    renderer->SetClearColor(Color::White());
    auto material = Eye(0);
    material->SetColor("_Color", Color(0, 0, 1, 1));
    draw.Quad({0, 0, size, size}, {}, Color(1, 1, 1, 0.5f), material);
    renderer->Draw(list);
    const auto pixel = Pixel(size / 2, size / 2);
    EXPECT_NEAR(pixel[0], 128, 2);
    EXPECT_NEAR(pixel[2], 255, 3);
}

// Through SDL's renderer of a target (as a GPU window draws), opaque lids over the whole picture
// let the renderer draw what lies under them only within their opening; here at twice the list's size.
TEST_F(RendererTest, OpaqueLidsHideWhatIsUnderThemAsIfAllWereDrawn) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(surface) << SDL_GetError();
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(target) << SDL_GetError();
    auto scaled = std::make_unique<Renderer>(target);
    scaled->SetResourceRoot(Testkit::FixturePath("sprites"));
    scaled->SetClearColor(Color::White());
    const ScreenRect picture{0, 0, size / 2, size / 2};
    auto draw = [&](float open, std::optional<ScreenRect> lidClip) {
        DrawList frame;
        frame.width = frame.height = size / 2;
        DrawListBuilder builder{frame};
        builder.Quad({5, 20, 30, 60}, {TextureKind::Sprite, "UI/Sprite/门"}, Color::White());
        // Clipped lids hide nothing by their own account, so everything under them is drawn.
        builder.SetClip(lidClip);
        auto lids = Eye(open);
        lids->SetColor("_Color", Color(0, 0, 1, 1));
        builder.Quad(picture, {}, Color::White(), lids);
        scaled->Draw(frame);
        return scaled->ReadPixels();
    };
    for (const float open : {0.f, 0.05f, 0.2f, 0.45f, 0.8f}) {
        const RgbaImage covered = draw(open, std::nullopt);
        const RgbaImage reference = draw(open, picture);
        ASSERT_EQ(covered.pixels, reference.pixels) << "open " << open;
    }
    const RgbaImage half = draw(0.2f, std::nullopt);
    EXPECT_EQ(half.At(size / 2, 2)[0], 0) << "the upper lid";
    EXPECT_EQ(half.At(size / 2, 2)[2], 255) << "the upper lid";
    EXPECT_EQ(half.At(size / 2, size / 2)[0], 255) << "the clear colour in the opening";
    scaled.reset();
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(surface);
}

// A window drawn in its memory keeps the pixels of the commands that stay the same from frame to
// frame and draws only the rest over them; each frame must still show what drawing it whole shows.
TEST(WindowSurfaceRendererTest, FramesThatKeepTheirFirstCommandsShowWhatDrawingThemWholeShows) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("still", 0, 0, size, size, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    SDL_Renderer* target = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_TRUE(target) << SDL_GetError();
    std::string error;
    std::unique_ptr<Renderer> windowed = Renderer::CreateForWindowSurface(window, target, error);
    ASSERT_TRUE(windowed) << error;
    std::unique_ptr<Renderer> whole = Renderer::CreateOffscreen(error, size, size);
    ASSERT_TRUE(whole) << error;
    auto frame = [](const Color& second, float moved) {
        DrawList list;
        list.width = list.height = size;
        DrawListBuilder draw{list};
        draw.Quad({0, 0, size, size}, {}, Color(0.2f, 0.2f, 0.25f, 1));
        draw.Quad({20, 20, 100, 100}, {}, second);
        draw.Quad({moved, 60, 50, 50}, {}, Color(0, 0, 1, 0.5f));
        return list;
    };
    const DrawList frames[] = {frame(Color::Red(), 0), frame(Color::Red(), 30), frame(Color::Red(), 60),
                               frame(Color(0, 1, 0, 1), 60), frame(Color(0, 1, 0, 1), 90)};
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        windowed->Draw(frames[i]);
        whole->Draw(frames[i]);
        EXPECT_EQ(windowed->ReadPixels().pixels, whole->ReadPixels().pixels) << "frame " << i;
    }
    windowed.reset();
    SDL_DestroyRenderer(target);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("SDL_VIDEODRIVER");
}

// Graphics that reach past a portrait picture (a backdrop made for wider screens, a dim a little
// larger than the screen) stay inside it in a landscape target: the bars beside it are black,
// whether the renderer places the picture itself (a picture or a window's memory) or SDL's logical
// size does (a GPU window).
TEST(LandscapeTargetTest, NothingIsDrawnInTheBarsBesideThePicture) {
    constexpr int width = 320, height = 180, listWidth = 90, listHeight = 160;
    DrawList list;
    list.width = listWidth;
    list.height = listHeight;
    DrawListBuilder draw{list};
    draw.Quad({-200, 20, 490, 100}, {}, Color(0.1f, 0.1f, 0.3f, 1));
    draw.Quad({-10, -10, listWidth + 20, listHeight + 20}, {}, Color(0, 0, 0, 0.5f));
    draw.Quad({-40, 60, 60, 20}, {TextureKind::Sprite, "UI/Sprite/门"}, Color::White());
    draw.SetClip(ScreenRect{-50, 0, 200, listHeight});
    draw.Quad({-30, 100, 150, 10}, {}, Color::Red());

    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("landscape", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    SDL_Renderer* windowTarget = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_TRUE(windowTarget) << SDL_GetError();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(surface) << SDL_GetError();
    SDL_Renderer* sdlTarget = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(sdlTarget) << SDL_GetError();
    std::string error;
    std::pair<const char*, std::unique_ptr<Renderer>> renderers[] = {
        {"a picture in memory", Renderer::CreateOffscreen(error, width, height)},
        {"a window's memory", Renderer::CreateForWindowSurface(window, windowTarget, error)},
        {"SDL's logical size", std::make_unique<Renderer>(sdlTarget)}};
    // The picture is 101 pixels wide and 180 high, from x = 109.
    constexpr int pictureLeft = 109, pictureRight = 210;
    for (auto& [name, renderer] : renderers) {
        ASSERT_TRUE(renderer) << name << ": " << error;
        renderer->SetResourceRoot(Testkit::FixturePath("sprites"));
        renderer->SetClearColor(Color::White());
        renderer->Draw(list);
        const RgbaImage image = renderer->ReadPixels();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (x >= pictureLeft && x < pictureRight)
                    continue;
                const std::uint8_t* pixel = image.At(x, y);
                ASSERT_TRUE(pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0)
                    << name << ": the bar at " << x << ", " << y;
            }
        EXPECT_NE(image.At(pictureLeft, 100)[2], 0)
            << name << ": the backdrop reaches the picture's left edge";
        EXPECT_NE(image.At(pictureRight - 1, 100)[2], 0) << name << ": and its right edge";
        renderer.reset();
    }
    SDL_DestroyRenderer(sdlTarget);
    SDL_FreeSurface(surface);
    SDL_DestroyRenderer(windowTarget);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("SDL_VIDEODRIVER");
}

} // namespace
} // namespace Platform
