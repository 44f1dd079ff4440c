// The smallest program that shows what the game's first screen shows: a 540 × 960 window with
// one line of Chinese text, drawn by SDL's renderer with vertical sync. It redraws every refresh,
// as a plain vsync loop does; with --animate the line moves each frame.
//   bare_window FONT_FILE [--animate]

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bare_window FONT_FILE [--animate]\n");
        return 2;
    }
    const bool animate = argc > 2 && std::strcmp(argv[2], "--animate") == 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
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

    for (Uint64 frame = 0;; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT)
                return 0;
        const int offset = animate ? static_cast<int>(std::lround(80 * std::sin(frame * 0.05))) : 0;
        SDL_SetRenderDrawColor(renderer, 26, 26, 31, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect where{(540 - textWidth) / 2 + offset, 120, textWidth, textHeight};
        SDL_RenderCopy(renderer, text, nullptr, &where);
        SDL_RenderPresent(renderer);
    }
}
