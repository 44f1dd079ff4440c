#include "platform/audio/MixerLibrary.h"

// A web page links SDL_mixer in: there is nothing to load.
namespace Platform {

const LoadedMixer& LoadMixer() {
    static const LoadedMixer linked{MixerLibrary{&Mix_Init, &Mix_Quit, &Mix_OpenAudio, &Mix_CloseAudio,
                                                 &Mix_AllocateChannels, &Mix_LoadWAV_RW, &Mix_FreeChunk,
                                                 &Mix_PlayChannelTimed, &Mix_HaltChannel, &Mix_Playing,
                                                 &Mix_Volume, &Mix_MasterVolume},
                                    std::string()};
    return linked;
}

} // namespace Platform
