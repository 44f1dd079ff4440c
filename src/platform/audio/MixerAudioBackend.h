#pragma once

#include "platform/audio/AudioBackend.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// Sound through SDL_mixer on the audio device: clips from WAV and OGG files, each per-object
// source on a mixer channel of its own while it plays, one-shots on any free channel.
class MixerAudioBackend : public AudioBackend {
public:
    // Mixer channels; a one-shot finding none free is dropped.
    static constexpr int channelCount = 32;

    // Opens the audio device; nullptr with the reason when there is none.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
    // Opens the device and installs this backend; without a device, logs one info line and leaves
    // the current (silent) backend in place. Answers whether sound is on.
    static bool InstallOrStaySilent();
    // The same for a device opened earlier (elsewhere): `opened`, or nullptr and the reason.
    static bool InstallOrStaySilent(std::unique_ptr<MixerAudioBackend> opened, const std::string& reason);
    ~MixerAudioBackend() override;

    bool LoadClip(std::string_view clip) override;
    void PlayOneShot(std::string_view clip, float volume, AudioSourceId source = sharedSource) override;
    AudioSourceId CreateSource() override;
    void DestroySource(AudioSourceId source) override;
    void Play(AudioSourceId source, std::string_view clip, float volume, AudioLoop loop) override;
    void Stop(AudioSourceId source) override;
    bool IsPlaying(AudioSourceId source) const override;
    void SetSourceVolume(AudioSourceId source, float volume) override;
    void SetMasterVolume(float volume) override;

private:
    struct Clip;
    struct Source {
        int channel = -1;
        float volume = 1;
    };
    MixerAudioBackend();
    Clip* FindClip(std::string_view clip);
    // The channel the source's own clip plays on, or -1 when it plays nothing now.
    int ChannelOf(AudioSourceId source) const;
    void HaltOwnClip(AudioSourceId source);
    void HaltOneShotsOf(AudioSourceId source);

    std::map<std::string, std::unique_ptr<Clip>, std::less<>> clips_;
    std::map<AudioSourceId, Source> sources_;
    // Which source started each channel's current sound, and whether as a one-shot.
    struct ChannelOwner {
        AudioSourceId source = sharedSource;
        bool oneShot = true;
    };
    std::vector<ChannelOwner> channelOwners_;
    AudioSourceId nextSource_ = 1;
};

} // namespace Platform
