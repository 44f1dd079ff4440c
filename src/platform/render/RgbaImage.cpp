#include "platform/render/RgbaImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace Platform {

bool RgbaImage::LoadPng(const std::string& file, RgbaImage& image, std::string& error) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        error = "cannot read " + file + ": " + IMG_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = "cannot convert " + file + ": " + SDL_GetError();
        return false;
    }
    image = RgbaImage(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.At(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

bool RgbaImage::SavePng(const std::string& file, std::string& error) const {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = std::string("cannot wrap the picture: ") + SDL_GetError();
        return false;
    }
    const bool saved = IMG_SavePNG(surface, file.c_str()) == 0;
    if (!saved)
        error = "cannot write " + file + ": " + IMG_GetError();
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace Platform
