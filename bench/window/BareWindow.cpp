// The smallest program that shows what the game's first screen shows: a 540 × 960 window with
// one line of Chinese text, drawn by SDL's renderer in the window's memory (the processor's pixel
// routines, as the game draws where GL is drawn by the processor anyway) or with --gl through GL.
// Still, it draws when the window asks and otherwise waits for events; with --animate the line
// moves each frame, 60 frames a second.
//   bare_window FONT_FILE [--gl] [--animate]

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {
constexpr int framesPerSecond = 60;

bool HasFlag(int argc, char** argv, const char* flag) {
    for (int i = 2; i < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0)
            return true;
    return false;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bare_window FONT_FILE [--gl] [--animate]\n");
        return 2;
    }
    const bool gl = HasFlag(argc, argv, "--gl");
    const bool animate = HasFlag(argc, argv, "--animate");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    if (gl)
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    else // SDL's own copy of the window's memory to the screen, not one through GL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, gl ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE)
               : nullptr;
    TTF_Font* font = TTF_OpenFont(argv[1], 36);
    if (!renderer || !font) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, "界面工具包示例", SDL_Color{240, 236, 225, 255});
    SDL_Texture* text = SDL_CreateTextureFromSurface(renderer, line);
    const int textWidth = line->w, textHeight = line->h;
    SDL_FreeSurface(line);

    const Uint64 frameTicks = SDL_GetPerformanceFrequency() / framesPerSecond;
    Uint64 due = SDL_GetPerformanceCounter();
    bool redraw = true;
    for (Uint64 frame = 0;; ++frame) {
        SDL_Event event;
        bool quit = false;
        const auto take = [&] {
            quit = quit || event.type == SDL_QUIT;
            redraw = redraw || event.type == SDL_WINDOWEVENT;
        };
        // Still, the loop sleeps until the window has something to say.
        if (!animate && !redraw && SDL_WaitEvent(&event))
            take();
        while (SDL_PollEvent(&event))
            take();
        if (quit)
            return 0;
        if (animate || redraw) {
            const int offset = animate ? static_cast<int>(std::lround(80 * std::sin(frame * 0.05))) : 0;
            SDL_SetRenderDrawColor(renderer, 26, 26, 31, 255);
            SDL_RenderClear(renderer);
            const SDL_Rect where{(540 - textWidth) / 2 + offset, 120, textWidth, textHeight};
            SDL_RenderCopy(renderer, text, nullptr, &where);
            SDL_RenderPresent(renderer);
            redraw = false;
        }
        if (animate) {
            due += frameTicks;
            const Uint64 now = SDL_GetPerformanceCounter();
            if (due > now)
                SDL_Delay(static_cast<Uint32>((due - now) * 1000 / SDL_GetPerformanceFrequency()));
            else
                due = now;
        }
    }
}
