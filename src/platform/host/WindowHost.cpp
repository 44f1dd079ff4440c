#include "platform/host/WindowHost.h"

#include "platform/audio/MixerAudioBackend.h"
#include "platform/host/Cursor.h"
#include "platform/host/Display.h"
#include "platform/host/GlProbeMemory.h"
#include "platform/host/SdlPointerEvents.h"
#include "platform/render/PicturePlacement.h"
#include "platform/render/RasterCache.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteCache.h"
#include "platform/runtime/Log.h"
#include "platform/text/FontLocator.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Platform {

namespace {
// The reference picture: portrait 9:16.
constexpr int referenceWidth = 1080;
constexpr int referenceHeight = 1920;
// Frame cap when vertical sync is off and the game asks for the platform default.
constexpr int defaultFrameRate = 60;
// The icon's pixels; desktops scale it down for their task bars and title bars.
constexpr int iconSide = 256;
#if defined(__GLIBC__)
// glibc's first threshold for mapping a block on its own.
constexpr int largeBlock = 128 * 1024;
#endif
// Where pointer positions lie in the picture. Touches also arrive as mouse events, so the two
// are one pointer. Through SDL's logical size they arrive in the picture's pixels (top left
// origin); a window drawn in memory places the picture itself, so they arrive in the window's.
struct PointerPlacement {
    PicturePlacement fit;
    float pixelsPerPoint = 1;

    Vector2 ToUISpace(int x, int y) const {
        const float pictureX = (static_cast<float>(x) * pixelsPerPoint - fit.offsetX) / fit.scale;
        const float pictureY = (static_cast<float>(y) * pixelsPerPoint - fit.offsetY) / fit.scale;
        return Vector2{pictureX, referenceHeight - pictureY};
    }
};

// Whether the renderer's GL is itself drawn by the processor (Mesa's llvmpipe and softpipe, the
// classic software rasteriser, SwiftShader): on such a machine the renderer's own pixel routines
// into the window's memory are several times cheaper than GL for the same picture.
bool GlDrawnInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned glRenderer = 0x1F01;
    // The renderer's GL context is current once it is made.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(glRenderer)) : nullptr;
    if (!name)
        return false;
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"})
        if (std::strstr(name, software))
            return true;
    return false;
}

// Xlib, the one SDL loaded itself, with a connection of its own to SDL's X display; false off X.
// Its headers stay out, as their macros (None, Bool, Status) clash with other code.
class XDisplay {
public:
    XDisplay() {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver || std::strcmp(driver, "x11") != 0 || !(xlib_ = SDL_LoadObject("libX11.so.6")))
            return;
        const auto open = Function<void* (*)(const char*)>("XOpenDisplay");
        close_ = Function<int (*)(void*)>("XCloseDisplay");
        display_ = open && close_ ? open(nullptr) : nullptr;
    }
    ~XDisplay() {
        if (display_)
            close_(display_);
        if (xlib_)
            SDL_UnloadObject(xlib_);
    }
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    explicit operator bool() const { return display_ != nullptr; }
    void* Get() const { return display_; }
    // Xlib's function of that name as `F`, or null.
    template <class F> F Function(const char* name) const {
        return reinterpret_cast<F>(SDL_LoadFunction(xlib_, name));
    }

private:
    void* xlib_ = nullptr;
    void* display_ = nullptr;
    int (*close_)(void*) = nullptr;
};

// Whether a window manager carries out SDL's request for the full screen. On X that request is a
// message to the window manager (EWMH's, which marks the root window with
// _NET_SUPPORTING_WM_CHECK); without one the window stays as it was while SDL draws for the
// display's size, so only a corner of the picture shows.
bool FullScreenIsManaged() {
    const XDisplay x;
    if (!x)
        return true;
    using DefaultRootWindow = unsigned long (*)(void*);
    using InternAtom = unsigned long (*)(void*, const char*, int);
    using GetWindowProperty = int (*)(void*, unsigned long, unsigned long, long, long, int, unsigned long,
                                      unsigned long*, int*, unsigned long*, unsigned long*, unsigned char**);
    using Free = int (*)(void*);
    const auto root = x.Function<DefaultRootWindow>("XDefaultRootWindow");
    const auto intern = x.Function<InternAtom>("XInternAtom");
    const auto property = x.Function<GetWindowProperty>("XGetWindowProperty");
    const auto release = x.Function<Free>("XFree");
    if (!root || !intern || !property || !release)
        return true;
    constexpr int onlyIfExists = 1;
    constexpr unsigned long windowType = 33; // XA_WINDOW
    const unsigned long check = intern(x.Get(), "_NET_SUPPORTING_WM_CHECK", onlyIfExists);
    unsigned long type = 0, count = 0, after = 0;
    int format = 0;
    unsigned char* data = nullptr;
    const bool managed = check != 0 &&
                         property(x.Get(), root(x.Get()), check, 0, 1, 0, windowType, &type, &format, &count,
                                  &after, &data) == 0 &&
                         count > 0;
    if (data)
        release(data);
    return managed;
}

// Whether the X server leaves GL nothing but the processor to draw with, as the server tells
// without GL being loaded: it offers no direct rendering (DRI2, DRI3) and no vendor's GL of its
// own (NVIDIA's), as Xvfb or a display forwarded from another machine. There GlDrawnInSoftware's
// answer is known before a GL context is made for it, which costs tens of milliseconds and leaves
// tens of megabytes of the rasteriser loaded.
bool XServerHasNoGpu(const XDisplay& x) {
    if (!x)
        return false;
    using QueryExtension = int (*)(void*, const char*, int*, int*, int*);
    const auto query = x.Function<QueryExtension>("XQueryExtension");
    if (!query)
        return false;
    for (const char* direct : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (query(x.Get(), direct, &opcode, &event, &error))
            return false;
    }
    return true;
}

// What decides GlDrawnInSoftware's answer, as far as it is told without GL: the video driver and
// the display, the X server (its vendor and release), the GPUs the kernel found, the settings that
// choose GL's driver, and the system's libraries (their cache changes whenever a driver is installed).
std::string GlMachineKey(const XDisplay& x) {
    std::string key = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    for (const char* setting : {"DISPLAY", "WAYLAND_DISPLAY", "LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER",
                                "MESA_LOADER_DRIVER_OVERRIDE", "__GLX_VENDOR_LIBRARY_NAME",
                                "__EGL_VENDOR_LIBRARY_FILENAMES", "LIBGL_DRIVERS_PATH", "SDL_RENDER_DRIVER"})
        if (const char* value = std::getenv(setting))
            key += std::string(" ") + setting + "=" + value;
    if (x) {
        using ServerVendor = const char* (*)(void*);
        using VendorRelease = int (*)(void*);
        const auto vendor = x.Function<ServerVendor>("XServerVendor");
        const auto release = x.Function<VendorRelease>("XVendorRelease");
        if (vendor && release && vendor(x.Get()))
            key += std::string(" server=") + vendor(x.Get()) + " " + std::to_string(release(x.Get()));
    }
    std::error_code error;
    std::vector<std::string> gpus;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/drm", error)) {
        std::string gpu = entry.path().filename().string();
        for (const char* id : {"vendor", "device"}) {
            std::ifstream file(entry.path() / "device" / id);
            std::string value;
            if (file >> value)
                gpu += ":" + value;
        }
        gpus.push_back(gpu);
    }
    std::sort(gpus.begin(), gpus.end());
    for (const std::string& gpu : gpus)
        key += " " + gpu;
    const auto libraries = std::filesystem::last_write_time("/etc/ld.so.cache", error);
    if (!error)
        key += " libraries=" + std::to_string(static_cast<long long>(libraries.time_since_epoch().count()));
    return key;
}

PointerPlacement PointerPlacementOf(SDL_Window* window, SDL_Renderer* renderer) {
    int points = 0, height = 0, pixels = 0;
    SDL_GetWindowSize(window, &points, &height);
    SDL_GetRendererOutputSize(renderer, &pixels, &height);
    return PointerPlacement{PicturePlacement::Fit(pixels, height, referenceWidth, referenceHeight),
                            points > 0 ? static_cast<float>(pixels) / static_cast<float>(points) : 1.f};
}

} // namespace

struct WindowHost::Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Drawn into the window's memory by the renderer (see GlDrawnInSoftware): no vertical sync,
    // and the picture placed by the renderer instead of SDL's logical size.
    bool drawnInMemory = false;
    int appliedVSync = -1;
    int appliedSleep = -2;
    // Unknown until first applied.
    int appliedLock = -1;
    int appliedCursorVisible = -1;
    // What the window shows, and whether it must be drawn again anyway (exposed, resized).
    DrawList shown;
    bool stale = true;
    // Whether the last frame presented a picture.
    bool presented = false;
    bool largeBlocksMapped = false;
    // The full screen made by moving the window over the display (no window manager to make it),
    // and where the window was before.
    bool coversDisplay = false;
    SDL_Rect windowed{};
    // Set once the first picture is shown: rasterising it would keep that picture waiting.
    std::string icon;
    // Slow starts that run beside the window's own and the first scene's: fontconfig's search for
    // the default font, and the audio device (its drivers are probed, up to a tenth of a second;
    // beside the first scene and the first frames only).
    std::future<FontFace> font;
    std::future<std::pair<std::unique_ptr<MixerAudioBackend>, std::string>> audio;

    ~Window() {
        // The starts beside the window finish before SDL stops.
        if (font.valid())
            font.wait();
        if (audio.valid())
            audio.wait();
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
    // A video driver named in SDL_VIDEODRIVER (the off-screen ones of tests too) says itself
    // what it lacks.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        error = "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
#endif
    auto window = std::make_unique<Window>();
    window->font = std::async(std::launch::async, &FontLocator::DefaultFont);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A phone's back key reaches the game (as Escape) instead of closing the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    window->window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    const char* chosen = std::getenv("KESTREL_RENDERER");
    std::string choice = chosen && *chosen ? chosen : "";
    // What GL answered on this machine is kept: a later launch that draws in memory loads nothing of GL.
    std::string machine;
    if (choice.empty()) {
        const XDisplay x;
        if (XServerHasNoGpu(x))
            choice = "software";
        else
            machine = GlMachineKey(x);
    }
    const GlProbeMemory memory(GlProbeMemory::DefaultFile());
    const std::optional<bool> remembered = machine.empty() ? std::nullopt : memory.Recall(machine);
    if (remembered) {
        choice = *remembered ? "software" : "gpu";
        Log::Debug(std::string("GL is drawn by ") + (*remembered ? "the processor" : "a GPU") +
                   " here, as a launch before found");
    }
    if (choice != "software")
        window->renderer = SDL_CreateRenderer(window->window, -1, SDL_RENDERER_ACCELERATED);
    bool inMemory = choice == "software" || !window->renderer;
    if (!inMemory && choice != "gpu") {
        inMemory = GlDrawnInSoftware(window->renderer);
        if (!machine.empty() && !memory.Keep(machine, inMemory))
            Log::Debug("GL's answer is not kept for later launches: the cache folder cannot be written");
    }
    if (inMemory) {
        const bool glWorks = window->renderer != nullptr || remembered.value_or(false);
        if (window->renderer)
            SDL_DestroyRenderer(std::exchange(window->renderer, nullptr));
        renderer_ = DrawInMemory(*window);
        // Where the window's memory cannot be shown without GL (Wayland), GL draws after all.
        if (!renderer_ && glWorks)
            window->renderer = SDL_CreateRenderer(window->window, -1, SDL_RENDERER_ACCELERATED);
    }
    if (!window->renderer)
        window->renderer = SDL_CreateRenderer(window->window, -1, SDL_RENDERER_SOFTWARE);
    if (!window->renderer) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    if (!renderer_) {
        // Letterboxes the portrait picture in whatever shape the window has.
        SDL_RenderSetLogicalSize(window->renderer, referenceWidth, referenceHeight);
        renderer_ = std::make_unique<Renderer>(window->renderer);
    }
    window_ = std::move(window);
    renderer_->KeepFirstPicturesIn(RasterCache::DefaultFolder());
    renderer_->UsePicturesMadeAhead(RasterCache::MadeAheadFolder());
    window_->icon = settings.icon;
    // Beside the first scene's loading, which follows the opening, and the first frames. Only once the window
    // and its renderer are made: making them adds to SDL's table of hints, which the audio start reads, and
    // that table has no lock.
    window_->audio = std::async(std::launch::async, [] {
        std::string reason;
        std::unique_ptr<MixerAudioBackend> backend = MixerAudioBackend::Open(reason);
        // SDL keeps data (its error text) for a thread it did not start until told to drop it.
        SDL_TLSCleanup();
        return std::pair{std::move(backend), std::move(reason)};
    });
    return true;
}

std::unique_ptr<Renderer> WindowHost::DrawInMemory(Window& window) {
    // SDL's own copy of the window's memory to the screen, not one through GL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window.renderer = SDL_CreateRenderer(window.window, -1, SDL_RENDERER_SOFTWARE);
    std::string reason = SDL_GetError();
    std::unique_ptr<Renderer> renderer =
        window.renderer ? Renderer::CreateForWindowSurface(window.window, window.renderer, reason) : nullptr;
    if (renderer) {
        window.drawnInMemory = true;
        Log::Debug("the window is drawn in its memory");
        return renderer;
    }
    Log::Debug("the window is not drawn in its memory: " + reason);
    if (window.renderer)
        SDL_DestroyRenderer(std::exchange(window.renderer, nullptr));
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    return nullptr;
}

void WindowHost::SetIcon(const std::string& sprite) {
    Result<RgbaImage> picture = SpriteCache::Rasterise(sprite, iconSide, iconSide);
    if (!picture) {
        Log::Warning("the window has no icon: " + picture.error());
        return;
    }
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(picture->pixels.data(), picture->width, picture->height, 32,
                                           picture->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) {
        Log::Warning(std::string("the window has no icon: ") + SDL_GetError());
        return;
    }
    // The window keeps a copy of its own.
    SDL_SetWindowIcon(window_->window, icon);
    SDL_FreeSurface(icon);
}

SDL_Window* WindowHost::NativeWindow() const {
    return window_ ? window_->window : nullptr;
}

bool WindowHost::IsFullScreen() const {
    return window_->coversDisplay ||
           (SDL_GetWindowFlags(window_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void WindowHost::ToggleFullScreen() {
    Window& window = *window_;
    window.stale = true;
    if (window.coversDisplay) {
        SDL_SetWindowSize(window.window, window.windowed.w, window.windowed.h);
        SDL_SetWindowPosition(window.window, window.windowed.x, window.windowed.y);
        window.coversDisplay = false;
        return;
    }
    if (IsFullScreen() || FullScreenIsManaged()) {
        if (SDL_SetWindowFullscreen(window.window, IsFullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            Log::Warning(std::string("cannot switch the full screen: ") + SDL_GetError());
        return;
    }
    // Without a window manager the window itself is moved over the whole display, which the X
    // server does at once; it has no frame to hide there.
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window.window), 0), &display) != 0) {
        Log::Warning(std::string("cannot switch the full screen: ") + SDL_GetError());
        return;
    }
    SDL_GetWindowPosition(window.window, &window.windowed.x, &window.windowed.y);
    SDL_GetWindowSize(window.window, &window.windowed.w, &window.windowed.h);
    SDL_SetWindowPosition(window.window, display.x, display.y);
    SDL_SetWindowSize(window.window, display.w, display.h);
    window.coversDisplay = true;
}

void WindowHost::StartSoundOnceOpen() {
    if (!window_->audio.valid() ||
        window_->audio.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    auto [backend, reason] = window_->audio.get();
    MixerAudioBackend::InstallOrStaySilent(std::move(backend), reason);
}

void WindowHost::ApplyDisplaySettings() {
    // The window's memory is shown at once; frames keep to the frame cap.
    const int vsync = !window_->drawnInMemory && Display::VSyncCount() > 0 ? 1 : 0;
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

bool WindowHost::Present(const DrawList* list) {
    Window& window = *window_;
    if (!window.stale && (list ? list->DrawsSameAs(window.shown)
                               : window.shown.commands.empty() && window.shown.vertices.empty()))
        return false;
    if (list) {
        renderer_->Draw(*list);
        window.shown = list->Snapshot();
    } else {
        SDL_SetRenderDrawColor(window.renderer, 0, 0, 0, 255);
        SDL_RenderClear(window.renderer);
        // The picture area; the bars around it stay black.
        SDL_SetRenderDrawColor(window.renderer, 24, 24, 28, 255);
        SDL_RenderFillRect(window.renderer, nullptr);
        window.shown.Clear();
    }
    SDL_RenderPresent(window.renderer);
    window.stale = false;
    return true;
}

void WindowHost::MapLargeBlocks() {
#if defined(__GLIBC__)
    if (window_->largeBlocksMapped)
        return;
    window_->largeBlocksMapped = true;
    // Frames free pictures of megabytes (sprites' pixels, the GL driver's uploads). Once one such
    // block is freed, glibc's default keeps later ones in the heap, where they stay resident after
    // being freed; mapped on their own they go back to the system. Only from the first frame on:
    // the window's opening (the GL driver's set-up) is faster with the default.
    mallopt(M_MMAP_THRESHOLD, largeBlock);
#endif
}

double WindowHost::FrameSeconds() const {
    if (window_->appliedVSync == 0)
        return 1.0 / (Display::TargetFrameRate() > 0 ? Display::TargetFrameRate() : defaultFrameRate);
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_->window);
    const int refresh =
        display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
            ? mode.refresh_rate
            : defaultFrameRate;
    return static_cast<double>(Display::VSyncCount()) / refresh;
}

// Frames run at the frame cap while anything can change; the picture is drawn and presented only
// when it differs from the one shown. Once two frames in a row changed nothing (the second sees what
// the first changed without drawing it), the loop waits for input or for the runtime's next due moment.
void WindowHost::Run() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto seconds = [frequency](Uint64 from, Uint64 to) {
        return static_cast<double>(to - from) / frequency;
    };
    Uint64 last = SDL_GetPerformanceCounter();
    runtime_.onInput = [this] { ui_.ProcessInput(); };
    runtime_.onRender = [this] {
        ui_.BuildDrawList();
        MapLargeBlocks();
        window_->presented = Present(drawListSource ? drawListSource() : &ui_.LastDrawList());
    };
    int quietFrames = 0;
    for (bool running = true; running;) {
        const PointerPlacement pointer = window_->drawnInMemory
                                             ? PointerPlacementOf(window_->window, window_->renderer)
                                             : PointerPlacement{};
        // Sounds asked for before are not heard; the game's first come with a tap.
        StartSoundOnceOpen();
        SDL_Event event;
        bool input = false;
        while (SDL_PollEvent(&event)) {
            input = true;
            if (event.type == SDL_QUIT)
                running = false;
            if (event.type == SDL_WINDOWEVENT)
                window_->stale = true;
            const bool focusLost =
                (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ||
                event.type == SDL_APP_WILLENTERBACKGROUND;
            if (focusLost && onFocusLost)
                onFocusLost();
            // F11 is the window's own key; the game never sees it.
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
                if (!event.key.repeat)
                    ToggleFullScreen();
                continue;
            }
            ForwardSdlEvent(
                event, [&pointer](int x, int y) { return pointer.ToUISpace(x, y); }, ui_.Events());
        }
        ApplyDisplaySettings();

        const Uint64 now = SDL_GetPerformanceCounter();
        runtime_.Frame(seconds(last, now));
        last = now;
        if (window_->presented && !window_->icon.empty())
            SetIcon(std::exchange(window_->icon, {}));
        // A frame that neither took input nor showed anything makes a picture that stood in for
        // the first frame at its own size, and shows it next.
        const bool refined = !input && !window_->presented && renderer_->RefinePicture();
        if (refined)
            window_->stale = true;
        quietFrames = input || window_->presented || refined ? 0 : quietFrames + 1;

        const double budget = FrameSeconds();
        const double left = budget - seconds(now, SDL_GetPerformanceCounter());
        const double due = quietFrames >= 2 ? runtime_.SecondsUntilDue() : 0;
        if (running && due > left) {
            const Uint64 waitStart = SDL_GetPerformanceCounter();
            if (std::isinf(due))
                SDL_WaitEvent(nullptr);
            else
                SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(due * 1000.0)));
            // Time passes for the runtime as if frames had run; the next frame's own time starts now.
            const Uint64 woke = SDL_GetPerformanceCounter();
            runtime_.Rest(seconds(waitStart, woke));
            last += woke - waitStart;
            quietFrames = 0;
        } else if (left > 0 && !(window_->presented && window_->appliedVSync > 0)) {
            SDL_Delay(static_cast<Uint32>(left * 1000.0));
        }
    }
}

} // namespace Platform
