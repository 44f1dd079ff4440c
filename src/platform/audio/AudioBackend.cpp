#include "platform/audio/AudioBackend.h"

#include "platform/audio/RecordingAudioBackend.h"
#include "platform/runtime/Log.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

std::unique_ptr<AudioBackend>& Installed() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

std::uint64_t NextSerial() {
    static std::uint64_t made = 0;
    return ++made;
}

} // namespace

AudioBackend::AudioBackend() : serial_(NextSerial()), resolver_(ResourceFileFinder::Sounds()) {}

AudioBackend::~AudioBackend() = default;

AudioBackend& AudioBackend::Current() {
    if (!Installed())
        Installed() = std::make_unique<RecordingAudioBackend>();
    return *Installed();
}

void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
    Installed() = std::move(backend);
}

void AudioBackend::SetFileResolver(FileResolver resolver) {
    resolver_ = std::move(resolver);
    resolved_.clear();
}

void AudioBackend::SetResourceRoot(const std::string& folder) {
    SetFileResolver(ResourceFileFinder::Sounds(folder));
}

std::string AudioBackend::ResolveClip(std::string_view clip) {
    if (auto it = resolved_.find(clip); it != resolved_.end())
        return it->second;
    std::string file = resolver_ ? resolver_(clip) : std::string();
    if (file.empty())
        Log::Warning("sound not found: " + std::string(clip));
    return resolved_.emplace(std::string(clip), std::move(file)).first->second;
}

float AudioBackend::ClampVolume(float volume) {
    return std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
}

} // namespace Platform
