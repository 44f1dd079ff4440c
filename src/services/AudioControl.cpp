#include "services/AudioControl.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"

namespace Kestrel {

Platform::AudioSource* AudioControl::FindSource() {
    if (!AudioSource)
        AudioSource = GetComponent<Platform::AudioSource>();
    if (!AudioSource)
        Platform::Log::Warning("AudioControl: no AudioSource on " + gameObject()->Path(), this);
    return AudioSource.Get();
}

void AudioControl::Init() {
    if (Platform::AudioSource* source = FindSource())
        source->SetEnabled(true);
}

void AudioControl::OnPlay() {
    if (Platform::AudioSource* source = FindSource())
        source->Play();
}

void AudioControl::OnStop() {
    if (Platform::AudioSource* source = FindSource())
        source->Stop();
}

void AudioControl::Play(const std::shared_ptr<Platform::AudioClip>& clip) {
    if (Platform::AudioSource* source = FindSource()) {
        source->clip = clip;
        source->Play();
    }
}

} // namespace Kestrel
