#include "platform/audio/AudioSource.h"

namespace Platform {

AudioSourceId AudioSource::BackendSource() {
    AudioBackend& backend = AudioBackend::Current();
    if (backendSerial_ != backend.Serial()) {
        source_ = backend.CreateSource();
        backendSerial_ = backend.Serial();
    }
    return source_;
}

void AudioSource::Play() {
    if (!clip)
        return;
    AudioBackend::Current().Play(BackendSource(), clip->AssetPath(), volume,
                                 loop ? AudioLoop::Loop : AudioLoop::Once);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (oneShot)
        AudioBackend::Current().PlayOneShot(oneShot->AssetPath(), volume * volumeScale, BackendSource());
}

bool AudioSource::HasBackendSource() const {
    return backendSerial_ == AudioBackend::Current().Serial();
}

void AudioSource::Stop() {
    if (HasBackendSource())
        AudioBackend::Current().Stop(source_);
}

bool AudioSource::isPlaying() const {
    return HasBackendSource() && AudioBackend::Current().IsPlaying(source_);
}

void AudioSource::Fields(FieldVisitor& v) {
    v.Field("clip", clip);
    v.Field("volume", volume);
    v.Field("loop", loop);
    v.Field("playOnEnable", playOnEnable);
}

void AudioSource::OnEnable() {
    if (playOnEnable)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    if (HasBackendSource())
        AudioBackend::Current().DestroySource(source_);
}

} // namespace Platform
