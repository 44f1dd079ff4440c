#include "platform/host/WindowHost.h"

#include "platform/audio/MixerAudioBackend.h"
#include "platform/host/Cursor.h"
#include "platform/host/Display.h"
#include "platform/render/Renderer.h"

#include <SDL.h>

#include <cstdlib>

namespace Platform {

namespace {
// The reference picture: portrait 9:16.
constexpr int referenceWidth = 1080;
constexpr int referenceHeight = 1920;
// Frame cap when vertical sync is off and the game asks for the platform default.
constexpr int defaultFrameRate = 60;
// Mouse events arrive in the logical picture's pixels (top left origin); touches also
// arrive as mouse events, so the two are one pointer.
Vector2 ToUISpace(int x, int y) {
    return Vector2{static_cast<float>(x), static_cast<float>(referenceHeight - y)};
}

void ForwardEvent(const SDL_Event& event, EventSystem& events) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
            events.QueuePointerDown(ToUISpace(event.button.x, event.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            events.QueuePointerUp(ToUISpace(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        events.QueuePointerMove(ToUISpace(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        events.QueueScroll(ToUISpace(x, y), event.wheel.preciseY);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The phone's back key is reported as Escape.
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
            events.QueueKey(KeyCode::Escape, event.type == SDL_KEYDOWN);
        break;
    default:
        break;
    }
}
} // namespace

struct WindowHost::Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    int appliedVSync = -1;
    int appliedSleep = -2;
    // Unknown until first applied.
    int appliedLock = -1;
    int appliedCursorVisible = -1;

    ~Window() {
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

WindowHost::WindowHost() = default;
WindowHost::~WindowHost() = default;

bool WindowHost::Open(const WindowSettings& settings, std::string& error) {
#if defined(__linux__)
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        error = "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    auto window = std::make_unique<Window>();
    window->window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    window->renderer = SDL_CreateRenderer(window->window, -1, SDL_RENDERER_ACCELERATED);
    if (!window->renderer)
        window->renderer = SDL_CreateRenderer(window->window, -1, SDL_RENDERER_SOFTWARE);
    if (!window->renderer) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Letterboxes the portrait picture in whatever shape the window has.
    SDL_RenderSetLogicalSize(window->renderer, referenceWidth, referenceHeight);
    window_ = std::move(window);
    renderer_ = std::make_unique<Renderer>(window_->renderer);
    MixerAudioBackend::InstallOrStaySilent();
    return true;
}

void WindowHost::ApplyDisplaySettings() {
    const int vsync = Display::VSyncCount() > 0 ? 1 : 0;
    if (vsync != window_->appliedVSync) {
        SDL_RenderSetVSync(window_->renderer, vsync);
        window_->appliedVSync = vsync;
    }
    const int sleep = Display::SleepTimeout();
    if (sleep != window_->appliedSleep) {
        if (sleep == -1)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
        window_->appliedSleep = sleep;
    }
    const int lock = Cursor::LockState() == CursorLockMode::Locked ? 1 : 0;
    if (lock != window_->appliedLock) {
        SDL_SetRelativeMouseMode(lock ? SDL_TRUE : SDL_FALSE);
        window_->appliedLock = lock;
    }
    const int visible = Cursor::Visible() ? 1 : 0;
    if (visible != window_->appliedCursorVisible) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
        window_->appliedCursorVisible = visible;
    }
}

void WindowHost::Run() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    runtime_.onInput = [this] { ui_.ProcessInput(); };
    runtime_.onRender = [this] {
        ui_.BuildDrawList();
        if (const DrawList* list = drawListSource ? drawListSource() : &ui_.LastDrawList()) {
            renderer_->Draw(*list);
            return;
        }
        SDL_SetRenderDrawColor(window_->renderer, 0, 0, 0, 255);
        SDL_RenderClear(window_->renderer);
        // The picture area; the bars around it stay black.
        SDL_SetRenderDrawColor(window_->renderer, 24, 24, 28, 255);
        SDL_RenderFillRect(window_->renderer, nullptr);
    };
    for (bool running = true; running;) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT)
                running = false;
            ForwardEvent(event, ui_.Events());
        }
        ApplyDisplaySettings();

        const Uint64 now = SDL_GetPerformanceCounter();
        runtime_.Frame(static_cast<double>(now - last) / frequency);
        last = now;
        SDL_RenderPresent(window_->renderer);

        if (window_->appliedVSync == 0) {
            const int target = Display::TargetFrameRate() > 0 ? Display::TargetFrameRate() : defaultFrameRate;
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            const double budget = 1.0 / target;
            if (spent < budget)
                SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
    }
}

} // namespace Platform
