#include "platform/render/RgbaImage.h"

#include "platform/runtime/WholeFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace Platform {
namespace {

// A stream that collects what SDL_image writes, so that the file is written where a failed
// write or close is noticed (SDL_image does not look at the close of its own file).
SDL_RWops* CollectInto(std::string& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream)
        return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops*) -> Sint64 { return -1; };
    stream->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* context, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(context->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    stream->close = [](SDL_RWops* context) {
        SDL_FreeRW(context);
        return 0;
    };
    return stream;
}

} // namespace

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
    std::string png;
    SDL_RWops* stream = CollectInto(png);
    const bool encoded = stream && IMG_SavePNG_RW(surface, stream, 1) == 0;
    SDL_FreeSurface(surface);
    if (!encoded) {
        error = "cannot encode " + file + ": " + IMG_GetError();
        return false;
    }
    const Result<> written = WholeFile::Write(file, png);
    if (!written)
        error = "cannot write " + file + ": " + written.error();
    return written.ok();
}

} // namespace Platform
