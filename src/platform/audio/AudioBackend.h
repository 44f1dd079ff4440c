#pragma once

#include "platform/content/ResourceFileFinder.h"
#include "platform/runtime/EnumTraits.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

// A sound source: the shared one for one-shots, or a per-object one made by CreateSource.
using AudioSourceId = std::uint32_t;

enum class AudioLoop { Once, Loop };

template <> struct EnumTraits<AudioLoop> {
    static constexpr std::array names{std::string_view("Once"), std::string_view("Loop")};
};

// Where sounds go: clips by resource path (".wav", else ".ogg", under the resource folder),
// one-shots on a shared source, per-object sources that start, loop and stop, and a master
// volume. Volumes run 0..1. A clip that cannot be found or read is logged once and plays as
// silence; sound never stops the game. Main thread only.
class AudioBackend {
public:
    static constexpr AudioSourceId sharedSource = 0;

    AudioBackend();
    virtual ~AudioBackend();
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    // The backend the game plays through: the one installed last, else a recording one that is silent.
    static AudioBackend& Current();
    static void Install(std::unique_ptr<AudioBackend> backend);

    // Sound files by resource path; the default looks in the resource folder (Resources::Root).
    void SetFileResolver(FileResolver resolver);
    void SetResourceRoot(const std::string& folder);

    // Reads the clip ahead of its first use; false when it has no readable file.
    virtual bool LoadClip(std::string_view clip) = 0;
    // Plays the clip once, mixed with whatever already plays, on the shared source or on a
    // per-object one (where it does not replace the source's own clip; Stop ends it too).
    // An unknown source plays nothing.
    virtual void PlayOneShot(std::string_view clip, float volume, AudioSourceId source = sharedSource) = 0;
    virtual AudioSourceId CreateSource() = 0;
    // Stops the source and forgets it.
    virtual void DestroySource(AudioSourceId source) = 0;
    // Starts the clip on the source from its beginning, replacing what the source played.
    virtual void Play(AudioSourceId source, std::string_view clip, float volume, AudioLoop loop) = 0;
    virtual void Stop(AudioSourceId source) = 0;
    virtual bool IsPlaying(AudioSourceId source) const = 0;
    virtual void SetSourceVolume(AudioSourceId source, float volume) = 0;
    // The listener's volume, multiplying every source.
    virtual void SetMasterVolume(float volume) = 0;
    float MasterVolume() const { return masterVolume_; }
    // Tells backends apart over the run, so that a source made by a backend since replaced is
    // not used on its successor.
    std::uint64_t Serial() const { return serial_; }

protected:
    // The clip's file, or empty when there is none (logged once per clip).
    std::string ResolveClip(std::string_view clip);
    static float ClampVolume(float volume);

    float masterVolume_ = 1;

private:
    std::uint64_t serial_;
    FileResolver resolver_;
    std::map<std::string, std::string, std::less<>> resolved_;
};

} // namespace Platform
