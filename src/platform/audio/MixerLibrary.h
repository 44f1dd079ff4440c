#pragma once

#include <SDL_mixer.h>

#include <optional>
#include <string>
#include <utility>

namespace Platform {

// The SDL_mixer functions the sound back end calls. On the desktop SDL_mixer and the decoders it
// brings (a score of libraries, 10 ms to load) are loaded with the sound device, beside the first
// frame, rather than at the program's start; a web page links it in.
struct MixerLibrary {
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_MasterVolume) MasterVolume = nullptr;
};

// The library, loaded once and kept for the process, or the reason it cannot be.
using LoadedMixer = std::pair<std::optional<MixerLibrary>, std::string>;
const LoadedMixer& LoadMixer();

} // namespace Platform
