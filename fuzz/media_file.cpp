// A picture or a sound file as the game loads it: the sprite cache and the mixer backend check its
// header against the limits, decode it with SDL_image or SDL_mixer, and the cache makes the sized
// picture, the silhouette and the outline. The first four bytes are settings: the kind (low two
// bits: PNG, SVG, WAV, Ogg; bit 2: pictures resampled to the drawn size), the drawn width and
// height (1 … 256 pixels) and the outline's radius (0 … 15.5); the rest is the file, written into the
// resource folder. Sounds are loaded by a fresh backend per input, so that no clip is remembered
// from an earlier one, on SDL's dummy audio device; the target keeps the device open itself, so
// that a backend's opening and closing only count.

#include "FuzzFolder.h"

#include "platform/audio/MixerAudioBackend.h"
#include "platform/content/ResourceFileFinder.h"
#include "platform/render/SpriteCache.h"
#include "platform/runtime/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {
namespace fs = std::filesystem;

constexpr std::array<const char*, 4> extensions{".png", ".svg", ".wav", ".ogg"};

fs::path root;
SDL_Surface* target = nullptr;
SDL_Renderer* renderer = nullptr;

void Draw(bool resample, int width, int height, float radius) {
    Platform::SpriteCache cache(renderer,
                                resample ? Platform::BitmapSizing::Resample : Platform::BitmapSizing::Native);
    cache.SetResolver(Platform::ResourceFileFinder::Sprites(root.string()));
    cache.Picture("Fuzz/Input", width, height);
    cache.Silhouette("Fuzz/Input", width, height);
    cache.Outline("Fuzz/Input", width, height, radius);
}

void Play() {
    std::string error;
    std::unique_ptr<Platform::MixerAudioBackend> mixer = Platform::MixerAudioBackend::Open(error);
    if (!mixer) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    mixer->SetResourceRoot(root.string());
    mixer->LoadClip("Fuzz/Input");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::Log::SetConsoleEnabled(false);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "cannot open the dummy audio device: %s\n", SDL_GetError());
        std::abort();
    }
    root = FuzzFolder() / "content";
    target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "cannot make a software renderer: %s\n", SDL_GetError());
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    const int kind = data[0] & 3;
    std::error_code ignored;
    for (const char* extension : extensions)
        fs::remove(root / ("Fuzz/Input" + std::string(extension)), ignored);
    WriteFile(root / ("Fuzz/Input" + std::string(extensions[kind])), data + 4, size - 4);
    if (kind < 2)
        Draw((data[0] & 4) != 0, 1 + data[1], 1 + data[2], static_cast<float>(data[3] & 31) / 2);
    else
        Play();
    return 0;
}
