#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioBackend.h"

#include <algorithm>
#include <vector>

namespace Platform {
namespace {

// Enabled listeners in enabling order.
std::vector<AudioListener*>& EnabledListeners() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}

} // namespace

void AudioListener::SetVolume(float volume) {
    volume_ = volume;
    ApplyMasterVolume();
}

void AudioListener::ApplyMasterVolume() {
    const auto& listeners = EnabledListeners();
    AudioBackend::Current().SetMasterVolume(listeners.empty() ? 1.f : listeners.back()->volume_);
}

void AudioListener::OnEnable() {
    EnabledListeners().push_back(this);
    ApplyMasterVolume();
}

void AudioListener::OnDisable() {
    std::erase(EnabledListeners(), this);
    ApplyMasterVolume();
}

} // namespace Platform
