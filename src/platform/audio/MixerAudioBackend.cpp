#include "platform/audio/MixerAudioBackend.h"

#include "platform/audio/MixerLibrary.h"
#include "platform/content/MediaLimits.h"
#include "platform/runtime/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <utility>

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace Platform {
namespace {

// The loaded library; only backends that opened use it.
const MixerLibrary& Mixer() {
    return *LoadMixer().first;
}

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

#if defined(__linux__)
// ALSA's library prints its complaints straight to the console while SDL probes it: some eighty
// lines of configuration it could not evaluate on a machine without a sound card. They are dropped;
// SDL's reason for the failed open, one line, says what the player needs to know.
void IgnoreAlsaNote(const char*, int, const char*, int, const char*, ...) {}

// The library SDL opens for ALSA, opened first so that its notes are silenced before SDL's probe;
// it stays open, so that the handler outlives SDL's own closing of it.
void SilenceAlsaNotes() {
    [[maybe_unused]] static const bool routed = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa)
            return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        return set && set(&IgnoreAlsaNote) == 0;
    }();
}
#else
void SilenceAlsaNotes() {}
#endif

} // namespace

struct MixerAudioBackend::Clip {
    Mix_Chunk* chunk = nullptr;
    ~Clip() {
        if (chunk)
            Mixer().FreeChunk(chunk);
    }
};

MixerAudioBackend::MixerAudioBackend() : channelOwners_(channelCount) {}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
    SilenceAlsaNotes();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("cannot start the audio system: ") + SDL_GetError();
        return nullptr;
    }
    const auto& [mixer, reason] = LoadMixer();
    if (!mixer) {
        error = reason;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mixer->Init(MIX_INIT_OGG);
    if (mixer->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("cannot open the audio device: ") + Mix_GetError();
        mixer->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mixer->AllocateChannels(channelCount);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

bool MixerAudioBackend::InstallOrStaySilent() {
    std::string error;
    std::unique_ptr<MixerAudioBackend> backend = Open(error);
    return InstallOrStaySilent(std::move(backend), error);
}

bool MixerAudioBackend::InstallOrStaySilent(std::unique_ptr<MixerAudioBackend> opened,
                                            const std::string& reason) {
    if (!opened) {
        // A machine without a sound device is common and the game plays on: one line, no alarm.
        Log::Info("sound is off: " + reason);
        return false;
    }
    Install(std::move(opened));
    return true;
}

MixerAudioBackend::~MixerAudioBackend() {
    Mixer().HaltChannel(-1);
    clips_.clear();
    Mixer().CloseAudio();
    Mixer().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {
Mix_Chunk* Decode(const std::string& file) {
    Mix_Chunk* chunk = nullptr;
    // The stream is closed here: the mixer does not close it on every failure path.
    if (SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb")) {
        chunk = Mixer().LoadWAV_RW(stream, 0);
        SDL_RWclose(stream);
    }
    if (!chunk)
        Log::Warning("sound " + file + " cannot be read: " + Mix_GetError());
    return chunk;
}
} // namespace

MixerAudioBackend::Clip* MixerAudioBackend::FindClip(std::string_view clip) {
    if (auto it = clips_.find(clip); it != clips_.end())
        return it->second->chunk ? it->second.get() : nullptr;
    auto loaded = std::make_unique<Clip>();
    const std::string file = ResolveClip(clip);
    if (!file.empty()) {
        // A sound whose header claims more than the limits never reaches the decoder.
        if (const Result<SoundFormat> format = MediaLimits::CheckSound(file); !format)
            Log::Warning("sound " + file + " cannot be read: " + format.error());
        else
            loaded->chunk = Decode(file);
    }
    Clip* found = loaded->chunk ? loaded.get() : nullptr;
    clips_.emplace(std::string(clip), std::move(loaded));
    return found;
}

bool MixerAudioBackend::LoadClip(std::string_view clip) {
    return FindClip(clip) != nullptr;
}

void MixerAudioBackend::PlayOneShot(std::string_view clip, float volume, AudioSourceId source) {
    if (source != sharedSource && !sources_.contains(source))
        return;
    Clip* found = FindClip(clip);
    if (!found)
        return;
    const int channel = Mixer().PlayChannelTimed(-1, found->chunk, 0, -1);
    if (channel < 0)
        return;
    channelOwners_[channel] = ChannelOwner{source, true};
    Mixer().Volume(channel, MixerVolume(ClampVolume(volume)));
}

AudioSourceId MixerAudioBackend::CreateSource() {
    const AudioSourceId id = nextSource_++;
    sources_[id] = Source{};
    return id;
}

void MixerAudioBackend::DestroySource(AudioSourceId source) {
    Stop(source);
    sources_.erase(source);
}

int MixerAudioBackend::ChannelOf(AudioSourceId source) const {
    auto it = sources_.find(source);
    if (it == sources_.end() || it->second.channel < 0)
        return -1;
    const int channel = it->second.channel;
    // A finished channel may since carry another sound; it is this source's only while it owns it.
    const ChannelOwner& owner = channelOwners_[channel];
    return owner.source == source && !owner.oneShot && Mixer().Playing(channel) ? channel : -1;
}

void MixerAudioBackend::Play(AudioSourceId source, std::string_view clip, float volume, AudioLoop loop) {
    auto it = sources_.find(source);
    if (it == sources_.end())
        return;
    HaltOwnClip(source);
    it->second.volume = ClampVolume(volume);
    Clip* found = FindClip(clip);
    if (!found)
        return;
    const int channel = Mixer().PlayChannelTimed(-1, found->chunk, loop == AudioLoop::Loop ? -1 : 0, -1);
    it->second.channel = channel;
    if (channel < 0)
        return;
    channelOwners_[channel] = ChannelOwner{source, false};
    Mixer().Volume(channel, MixerVolume(it->second.volume));
}

void MixerAudioBackend::HaltOneShotsOf(AudioSourceId source) {
    for (int channel = 0; channel < channelCount; ++channel)
        if (const ChannelOwner& owner = channelOwners_[channel];
            owner.source == source && owner.oneShot && Mixer().Playing(channel))
            Mixer().HaltChannel(channel);
}

void MixerAudioBackend::HaltOwnClip(AudioSourceId source) {
    const int channel = ChannelOf(source);
    if (channel >= 0)
        Mixer().HaltChannel(channel);
    if (auto it = sources_.find(source); it != sources_.end())
        it->second.channel = -1;
}

void MixerAudioBackend::Stop(AudioSourceId source) {
    HaltOwnClip(source);
    HaltOneShotsOf(source);
}

bool MixerAudioBackend::IsPlaying(AudioSourceId source) const {
    return ChannelOf(source) >= 0;
}

void MixerAudioBackend::SetSourceVolume(AudioSourceId source, float volume) {
    auto it = sources_.find(source);
    if (it == sources_.end())
        return;
    it->second.volume = ClampVolume(volume);
    if (const int channel = ChannelOf(source); channel >= 0)
        Mixer().Volume(channel, MixerVolume(it->second.volume));
}

void MixerAudioBackend::SetMasterVolume(float volume) {
    masterVolume_ = ClampVolume(volume);
    Mixer().MasterVolume(MixerVolume(masterVolume_));
}

} // namespace Platform
