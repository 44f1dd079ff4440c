#pragma once

#include "platform/audio/AudioBackend.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Platform {

enum class AudioEventKind { OneShot, Start, Stop };

template <> struct EnumTraits<AudioEventKind> {
    static constexpr std::array names{std::string_view("OneShot"), std::string_view("Start"),
                                      std::string_view("Stop")};
};

// One thing the game asked of the sound system.
struct AudioEvent {
    AudioEventKind kind = AudioEventKind::OneShot;
    std::string clip; // empty for a stop
    AudioSourceId source = AudioBackend::sharedSource;
    float volume = 0;       // as asked, before the master volume
    float masterVolume = 1; // the master volume at the time
    AudioLoop loop = AudioLoop::Once;
    double time = 0; // unscaled runtime seconds (0 without a runtime)
    std::int64_t frame = 0;
    bool found = false; // the clip has a file
};

// A silent backend that keeps what was played, when, how loud and whether looped: the
// headless host's sound, read by tests and the script dump. A source playing a clip once counts
// as playing for the clip's length when that is known (WAV files), else it ends at once.
class RecordingAudioBackend : public AudioBackend {
public:
    bool LoadClip(std::string_view clip) override;
    void PlayOneShot(std::string_view clip, float volume, AudioSourceId source = sharedSource) override;
    AudioSourceId CreateSource() override;
    void DestroySource(AudioSourceId source) override;
    void Play(AudioSourceId source, std::string_view clip, float volume, AudioLoop loop) override;
    void Stop(AudioSourceId source) override;
    bool IsPlaying(AudioSourceId source) const override;
    void SetSourceVolume(AudioSourceId source, float volume) override;
    void SetMasterVolume(float volume) override { masterVolume_ = ClampVolume(volume); }

    const std::vector<AudioEvent>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }

private:
    struct Source {
        float volume = 1;
        bool looping = false;
        bool started = false;
        double endsAt = 0;
    };
    AudioEvent Record(AudioEventKind kind, std::string_view clip, AudioSourceId source, float volume,
                      AudioLoop loop);
    // Seconds the clip lasts; 0 when unknown.
    double ClipSeconds(std::string_view clip);

    std::vector<AudioEvent> events_;
    std::map<AudioSourceId, Source> sources_;
    std::map<std::string, double, std::less<>> clipSeconds_;
    AudioSourceId nextSource_ = 1;
};

} // namespace Platform
