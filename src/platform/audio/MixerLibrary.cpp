#include "platform/audio/MixerLibrary.h"

#include <SDL.h>

#include <type_traits>

namespace Platform {
namespace {

#if defined(_WIN32)
constexpr const char* mixerFile = "SDL2_mixer.dll";
#elif defined(__APPLE__)
constexpr const char* mixerFile = "libSDL2_mixer-2.0.0.dylib";
#else
constexpr const char* mixerFile = "libSDL2_mixer-2.0.so.0";
#endif

} // namespace

const LoadedMixer& LoadMixer() {
    static const LoadedMixer loaded = [] {
        void* object = SDL_LoadObject(mixerFile);
        if (!object)
            return std::pair{std::optional<MixerLibrary>(),
                             std::string("cannot load ") + mixerFile + ": " + SDL_GetError()};
        MixerLibrary library;
        bool complete = true;
        const auto find = [&](auto& function, const char* name) {
            function =
                reinterpret_cast<std::remove_reference_t<decltype(function)>>(SDL_LoadFunction(object, name));
            complete = complete && function;
        };
        find(library.Init, "Mix_Init");
        find(library.Quit, "Mix_Quit");
        find(library.OpenAudio, "Mix_OpenAudio");
        find(library.CloseAudio, "Mix_CloseAudio");
        find(library.AllocateChannels, "Mix_AllocateChannels");
        find(library.LoadWAV_RW, "Mix_LoadWAV_RW");
        find(library.FreeChunk, "Mix_FreeChunk");
        find(library.PlayChannelTimed, "Mix_PlayChannelTimed");
        find(library.HaltChannel, "Mix_HaltChannel");
        find(library.Playing, "Mix_Playing");
        find(library.Volume, "Mix_Volume");
        find(library.MasterVolume, "Mix_MasterVolume");
        if (!complete)
            return std::pair{std::optional<MixerLibrary>(),
                             std::string(mixerFile) + " lacks a function: " + SDL_GetError()};
        return std::pair{std::optional<MixerLibrary>(library), std::string()};
    }();
    return loaded;
}

} // namespace Platform
