#include "platform/audio/RecordingAudioBackend.h"

#include "platform/runtime/Runtime.h"

#include <SDL.h>

namespace Platform {
namespace {

double Now() {
    return Runtime::Exists() ? Runtime::Current().Clock().unscaledTime : 0;
}

std::int64_t Frame() {
    return Runtime::Exists() ? Runtime::Current().Clock().frameCount : 0;
}

// The length of a WAV file from its header; 0 for other files or when it cannot be read.
double WavSeconds(const std::string& file) {
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &format, &buffer, &length))
        return 0;
    SDL_FreeWAV(buffer);
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
    return bytesPerFrame > 0 && format.freq > 0 ? static_cast<double>(length) / bytesPerFrame / format.freq
                                                : 0;
}

} // namespace

AudioEvent RecordingAudioBackend::Record(AudioEventKind kind, std::string_view clip, AudioSourceId source,
                                         float volume, AudioLoop loop) {
    AudioEvent event{kind,
                     std::string(clip),
                     source,
                     ClampVolume(volume),
                     masterVolume_,
                     loop,
                     Now(),
                     Frame(),
                     !clip.empty() && !ResolveClip(clip).empty()};
    events_.push_back(event);
    return event;
}

double RecordingAudioBackend::ClipSeconds(std::string_view clip) {
    if (auto it = clipSeconds_.find(clip); it != clipSeconds_.end())
        return it->second;
    const std::string file = ResolveClip(clip);
    const double seconds = file.empty() ? 0 : WavSeconds(file);
    clipSeconds_.emplace(std::string(clip), seconds);
    return seconds;
}

bool RecordingAudioBackend::LoadClip(std::string_view clip) {
    return !ResolveClip(clip).empty();
}

void RecordingAudioBackend::PlayOneShot(std::string_view clip, float volume, AudioSourceId source) {
    if (source == sharedSource || sources_.contains(source))
        Record(AudioEventKind::OneShot, clip, source, volume, AudioLoop::Once);
}

AudioSourceId RecordingAudioBackend::CreateSource() {
    const AudioSourceId id = nextSource_++;
    sources_[id] = Source{};
    return id;
}

void RecordingAudioBackend::DestroySource(AudioSourceId source) {
    if (IsPlaying(source))
        Stop(source);
    sources_.erase(source);
}

void RecordingAudioBackend::Play(AudioSourceId source, std::string_view clip, float volume, AudioLoop loop) {
    auto it = sources_.find(source);
    if (it == sources_.end())
        return;
    const AudioEvent event = Record(AudioEventKind::Start, clip, source, volume, loop);
    it->second.volume = event.volume;
    it->second.looping = loop == AudioLoop::Loop;
    it->second.started = event.found;
    it->second.endsAt = event.time + (event.found ? ClipSeconds(clip) : 0);
}

void RecordingAudioBackend::Stop(AudioSourceId source) {
    auto it = sources_.find(source);
    if (it == sources_.end())
        return;
    Record(AudioEventKind::Stop, {}, source, it->second.volume, AudioLoop::Once);
    it->second.started = false;
}

bool RecordingAudioBackend::IsPlaying(AudioSourceId source) const {
    auto it = sources_.find(source);
    if (it == sources_.end() || !it->second.started)
        return false;
    return it->second.looping || Now() < it->second.endsAt;
}

void RecordingAudioBackend::SetSourceVolume(AudioSourceId source, float volume) {
    if (auto it = sources_.find(source); it != sources_.end())
        it->second.volume = ClampVolume(volume);
}

} // namespace Platform
