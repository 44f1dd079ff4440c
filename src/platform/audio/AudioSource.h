#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/content/AudioClip.h"
#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Component.h"

#include <cstdint>
#include <memory>

namespace Platform {

// A sound source on an object: its own clip, which Play starts and Stop ends, and one-shots
// that overlap on it. Everything it plays goes through the current sound backend.
class AudioSource final : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    // The source's volume, 0..1; one-shots are heard at this times their own scale.
    float volume = 1;
    bool loop = false;
    // Starts the clip whenever the source becomes active and enabled.
    bool playOnEnable = false;

    // Starts the clip from its beginning, replacing what the source's own clip played;
    // without a clip, nothing.
    void Play();
    // Plays `oneShot` once at `volume` × volumeScale, mixed with the source's own clip and
    // with earlier one-shots.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    // Ends the source's own clip and its one-shots.
    void Stop();
    // Whether the source's own clip is playing (one-shots do not count).
    bool isPlaying() const;

    void Fields(FieldVisitor& v);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The backend's source for this component, made on first use and again when the backend
    // was replaced since.
    AudioSourceId BackendSource();
    bool HasBackendSource() const;

    AudioSourceId source_ = AudioBackend::sharedSource;
    std::uint64_t backendSerial_ = 0;
};

} // namespace Platform
