#include "platform/host/web/WebHost.h"

#include "platform/audio/MixerAudioBackend.h"
#include "platform/host/SdlPointerEvents.h"
#include "platform/render/RasterCache.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Log.h"

#include <SDL.h>
#include <emscripten.h>

#include <cmath>
#include <limits>

namespace Platform {
namespace {

// The reference picture: portrait 9:16.
constexpr int referenceWidth = 1080;
constexpr int referenceHeight = 1920;

// The page learns that the first picture is on the screen (its loading screen goes, the benchmark
// takes the time).
EM_JS(void, TellPageFirstFrame, (), {
    if (Module.onFirstFrame)
        Module.onFirstFrame();
});

bool IsPointerDown(const SDL_Event& event) {
    return (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) ||
           event.type == SDL_FINGERDOWN;
}

// Through SDL's logical size, pointer positions arrive in the picture's pixels (top left origin).
Vector2 ToUISpace(int x, int y) {
    return Vector2{static_cast<float>(x), static_cast<float>(referenceHeight - y)};
}

} // namespace

struct WebHost::Canvas {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Renderer> drawer;
    DrawList shown;
    bool stale = true;
    bool presented = false;
    bool firstFrameTold = false;
    bool soundStarted = false;
    bool hidden = false;
    bool resting = false;
    int quietFrames = 0;
    // The performance counter at the last frame, and where a rest began.
    Uint64 last = 0;
    Uint64 restStart = 0;

    ~Canvas() {
        drawer.reset();
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

WebHost::WebHost() = default;
WebHost::~WebHost() = default;

bool WebHost::Open(const WindowSettings& settings, std::string& error) {
    auto canvas = std::make_unique<Canvas>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The picture is flat: no depth buffer to make, clear and keep at the canvas' size (the page
    // makes the context early with the same attributes).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // Keys reach the page's other listeners too (the browser's own shortcuts keep working).
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    // The page's style sheet sizes the canvas; the window follows it at the device's pixel ratio.
    canvas->window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         settings.width, settings.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!canvas->window) {
        error = std::string("cannot open the canvas: ") + SDL_GetError();
        return false;
    }
    canvas->renderer = SDL_CreateRenderer(canvas->window, -1, SDL_RENDERER_ACCELERATED);
    if (!canvas->renderer) {
        error = std::string("cannot draw on the canvas: ") + SDL_GetError();
        return false;
    }
    SDL_RenderSetLogicalSize(canvas->renderer, referenceWidth, referenceHeight);
    canvas->drawer = std::make_unique<Renderer>(canvas->renderer);
    canvas->drawer->UsePicturesMadeAhead(RasterCache::MadeAheadFolder());
    canvas_ = std::move(canvas);
    return true;
}

bool WebHost::Present(const DrawList& list) {
    Canvas& canvas = *canvas_;
    if (!canvas.stale && list.DrawsSameAs(canvas.shown))
        return false;
    canvas.drawer->Draw(list);
    canvas.shown = list.Snapshot();
    SDL_RenderPresent(canvas.renderer);
    canvas.stale = false;
    return true;
}

void WebHost::KeepFirstPicturesIn(const std::filesystem::path& folder) {
    canvas_->drawer->KeepFirstPicturesIn(folder);
}

void WebHost::Run() {
    runtime_.onInput = [this] { ui_.ProcessInput(); };
    runtime_.onRender = [this] {
        ui_.BuildDrawList();
        canvas_->presented = Present(ui_.LastDrawList());
    };
    canvas_->last = SDL_GetPerformanceCounter();
    emscripten_set_main_loop_arg([](void* host) { static_cast<WebHost*>(host)->Frame(); }, this, 0, 0);
}

void WebHost::Frame() {
    Canvas& canvas = *canvas_;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    SDL_Event event;
    bool input = false;
    while (SDL_PollEvent(&event)) {
        input = true;
        if (event.type == SDL_WINDOWEVENT)
            canvas.stale = true;
        // The first tap lets the browser play sound: the device opens before the tap is handled,
        // so that its own sound is heard.
        if (!canvas.soundStarted && IsPointerDown(event)) {
            canvas.soundStarted = true;
            MixerAudioBackend::InstallOrStaySilent();
        }
        ForwardSdlEvent(event, ToUISpace, ui_.Events());
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    runtime_.Frame(static_cast<double>(now - canvas.last) / frequency);
    canvas.last = now;
    if (canvas.presented && !canvas.firstFrameTold) {
        canvas.firstFrameTold = true;
        TellPageFirstFrame();
    }
    // Two frames in a row that changed nothing (the second sees what the first changed without
    // drawing it): nothing moves until input or the runtime's next due moment.
    // A frame that neither took input nor showed anything makes a picture that stood in for the
    // first frame at its own size, and shows it next (not in the first frame's own turn, which
    // would hold its picture back from the screen).
    const bool refined = !input && !canvas.presented && canvas.drawer->RefinePicture();
    if (refined)
        canvas.stale = true;
    canvas.quietFrames = input || canvas.presented || refined ? 0 : canvas.quietFrames + 1;
    if (canvas.quietFrames >= 2) {
        const double due = runtime_.SecondsUntilDue();
        // A due moment within the next frame is simply the next frame.
        if (due > 1.0 / 60)
            RestFor(due);
    }
}

void WebHost::RestFor(double seconds) {
    Canvas& canvas = *canvas_;
    canvas.resting = true;
    canvas.restStart = SDL_GetPerformanceCounter();
    emscripten_pause_main_loop();
    if (!std::isinf(seconds))
        emscripten_async_call([](void* host) { static_cast<WebHost*>(host)->Wake(); }, this,
                              static_cast<int>(std::ceil(seconds * 1000.0)));
}

void WebHost::Wake() {
    Canvas& canvas = *canvas_;
    if (!canvas.resting || canvas.hidden)
        return;
    canvas.resting = false;
    canvas.quietFrames = 0;
    // Time passes for the runtime as if frames had run; the next frame's own time starts now.
    const Uint64 woke = SDL_GetPerformanceCounter();
    runtime_.Rest(static_cast<double>(woke - canvas.restStart) /
                  static_cast<double>(SDL_GetPerformanceFrequency()));
    canvas.last = woke;
    emscripten_resume_main_loop();
}

void WebHost::SetHidden(bool hidden) {
    Canvas& canvas = *canvas_;
    if (hidden == canvas.hidden)
        return;
    canvas.hidden = hidden;
    if (hidden) {
        if (!canvas.resting)
            emscripten_pause_main_loop();
        canvas.resting = false;
        return;
    }
    // The time the page was hidden does not count: the game goes on where it was.
    canvas.last = SDL_GetPerformanceCounter();
    canvas.quietFrames = 0;
    canvas.stale = true;
    emscripten_resume_main_loop();
}

} // namespace Platform
