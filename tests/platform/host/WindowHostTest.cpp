#include "platform/host/WindowHost.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "testkit/TemporaryFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Notes its object's name on every click.
class ClickNote : public Platform::Component, public Platform::IPointerClickHandler {
public:
    explicit ClickNote(std::vector<std::string>& clicks) : clicks_(clicks) {}

protected:
    void OnPointerClick(Platform::PointerEventData&) override { clicks_.push_back(gameObject()->Name()); }

private:
    std::vector<std::string>& clicks_;
};

// A window on SDL's off-screen video driver, so that no display is needed. Two 100 × 100 targets
// sit in the reference picture's corners (1080 × 1920, top left and bottom right); a click is sent
// at a window pixel as the system sends it, and the corner it reaches is noted.
class WindowHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The window keeps its first pictures in the user's cache otherwise.
        setenv("KESTREL_CACHE_DIR", cache.Path().c_str(), 1);
        std::string error;
        ASSERT_TRUE(host.Open(Platform::WindowSettings{}, error)) << error;
        host.GetRuntime().CreateScene("Window");
        Platform::GameObject* canvas = Platform::GameObject::Create("Canvas");
        canvas->AddComponent<Platform::RectTransform>();
        canvas->AddComponent<Platform::Canvas>();
        Target("TopLeft", canvas, 0, 1820);
        Target("BottomRight", canvas, 980, 0);
    }
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("KESTREL_CACHE_DIR");
    }

    void Target(const std::string& name, Platform::GameObject* canvas, float x, float y) {
        Platform::GameObject* object = Platform::GameObject::Create(name, canvas);
        auto* rect = object->AddComponent<Platform::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({x, y});
        rect->SetSizeDelta({100, 100});
        object->AddComponent<Platform::Image>();
        object->AddComponent<ClickNote>(clicks);
    }

    void Resize(int width, int height) {
        SDL_SetWindowSize(host.NativeWindow(), width, height);
        Frame();
    }

    // A press and release at the window pixel (top left origin), then one frame of the host.
    std::vector<std::string> ClickAt(int x, int y) {
        clicks.clear();
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.windowID = SDL_GetWindowID(host.NativeWindow());
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = y;
            SDL_PushEvent(&event);
        }
        Frame();
        return clicks;
    }

    void PressF11() {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.windowID = SDL_GetWindowID(host.NativeWindow());
        key.key.state = SDL_PRESSED;
        key.key.keysym.scancode = SDL_SCANCODE_F11;
        key.key.keysym.sym = SDLK_F11;
        SDL_PushEvent(&key);
        Frame();
    }

    // One pass of the host's loop: it handles what is queued, runs a frame and ends at the quit.
    void Frame() {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        host.Run();
    }

    // Where the picture's reference pixel (top left origin) shows in a window of that size.
    static SDL_Point Shown(int width, int height, float x, float y) {
        const float scale = std::min(width / 1080.0f, height / 1920.0f);
        const float left = (width - 1080 * scale) / 2, top = (height - 1920 * scale) / 2;
        return SDL_Point{static_cast<int>(left + x * scale), static_cast<int>(top + y * scale)};
    }

    TemporaryFolder cache;
    Platform::WindowHost host;
    std::vector<std::string> clicks;
};

using Corners = std::vector<std::string>;

TEST_F(WindowHostTest, ClicksReachThePictureThroughTheLetterboxAfterEveryResize) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{540, 960}, Size{1000, 1000}, Size{300, 1200}, Size{1600, 900}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Resize(size.width, size.height);
        const SDL_Point topLeft = Shown(size.width, size.height, 50, 50);
        const SDL_Point bottomRight = Shown(size.width, size.height, 1030, 1870);
        // The off-screen driver has no GL: the window is drawn in its memory, placed by the renderer.
        const Platform::RgbaImage picture = host.GetRenderer().ReadPixels();
        ASSERT_EQ(picture.width, size.width);
        EXPECT_EQ(picture.At(topLeft.x, topLeft.y)[0], 255) << "the white target";
        const SDL_Point middle = Shown(size.width, size.height, 540, 960);
        EXPECT_EQ(picture.At(middle.x, middle.y)[0], 0) << "the empty picture";
        EXPECT_EQ(ClickAt(topLeft.x, topLeft.y), Corners{"TopLeft"});
        EXPECT_EQ(ClickAt(bottomRight.x, bottomRight.y), Corners{"BottomRight"});
        // Just outside the picture, in a bar when there is one, nothing is reached.
        const SDL_Point leftOfPicture = Shown(size.width, size.height, -4, 1870);
        if (leftOfPicture.x > 0) {
            EXPECT_EQ(ClickAt(leftOfPicture.x, leftOfPicture.y), Corners{});
        }
    }
}

TEST_F(WindowHostTest, F11SwitchesToTheFullScreenWhereThePictureStaysLetterboxedAndBack) {
    ASSERT_FALSE(host.IsFullScreen());
    PressF11();
    ASSERT_TRUE(host.IsFullScreen());
    int width = 0, height = 0;
    SDL_GetWindowSize(host.NativeWindow(), &width, &height);
    SDL_DisplayMode desktop{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
    EXPECT_EQ(width, desktop.w);
    EXPECT_EQ(height, desktop.h);
    const SDL_Point bottomRight = Shown(width, height, 1030, 1870);
    EXPECT_EQ(ClickAt(bottomRight.x, bottomRight.y), Corners{"BottomRight"});
    const SDL_Point inTheBar = Shown(width, height, -20, 1870);
    EXPECT_EQ(ClickAt(inTheBar.x, inTheBar.y), Corners{});

    PressF11();
    EXPECT_FALSE(host.IsFullScreen());
}

} // namespace
