#include "services/AudioSystem.h"

#include "core/GlobalSystem.h"
#include "core/LC.h"
#include "core/PathData.h"
#include "core/PoolSystem.h"
#include "data/GameSettings.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "services/AudioControl.h"

namespace Kestrel {
namespace {

std::string_view UISoundName(AudioUIType type) {
    switch (type) {
    case AudioUIType::Victory:
        return "升级";
    case AudioUIType::Defeated:
        return "失败";
    case AudioUIType::Button:
        break;
    }
    return "按键";
}

} // namespace

void AudioSystem::Play(AudioUIType type) {
    PlayUI(UISoundName(type), 1, 1);
}

void AudioSystem::PlayUI(std::string_view path, float volumeADD, int vip) {
    if (CountUI < vip)
        return;
    CountUI = 0;
    Play(PathData::_Audio::GetPath("UI/" + std::string(path)),
         GlobalSystem::Audio_Voice_UI_Value * volumeADD);
}

void AudioSystem::PlayAuido(std::string_view path, float volumeADD) {
    Play(PathData::_Audio::GetPath(path), volumeADD);
}

void AudioSystem::PlayAuido(const std::shared_ptr<Platform::AudioClip>& clip, float volumeADD,
                            bool useUIVolume) {
    PlayClip(clip, volumeADD, useUIVolume);
}

void AudioSystem::PlayClip(const std::shared_ptr<Platform::AudioClip>& clip, float volumeADD,
                           bool useUIVolume) {
    Platform::AudioSource* source = audioSource.Get();
    if (!clip || !source)
        return;
    source->PlayOneShot(clip, useUIVolume ? volumeADD * GlobalSystem::Audio_Voice_UI_Value : volumeADD);
}

void AudioSystem::PlayShoot(Platform::Vector3 point, std::string_view id, int vip, float volumeADD) {
    if (Count < vip)
        return;
    Count = 0;
    PlayEntity(point, PathData::_Audio::GetPath("Shoot/" + std::string(id)), volumeADD);
}

void AudioSystem::PlayDie(Platform::Vector3 point, std::string_view id, int vip, float volumeADD) {
    if (CountDie < vip)
        return;
    CountDie = 0;
    PlayEntity(point, PathData::_Audio::GetPath("Die/" + std::string(id)), volumeADD);
}

void AudioSystem::InitAudio() {
    for (AudioControl* control : Platform::Runtime::Current().FindObjectsOfType<AudioControl>())
        control->Init();
}

void AudioSystem::SetAudio(bool isState) {
    for (AudioControl* control : Platform::Runtime::Current().FindObjectsOfType<AudioControl>()) {
        if (isState) {
            control->OnPlay();
        } else {
            LC::P("关闭背景音乐");
            control->OnStop();
        }
    }
}

void AudioSystem::Play(const std::string& path, float volume) {
    const std::shared_ptr<Platform::AudioClip> clip = PoolSystem::GetAudioClip(path);
    if (!clip) {
        Platform::Log::Info("声音缺失Path=" + path);
        return;
    }
    if (Platform::AudioSource* source = audioSource.Get())
        source->PlayOneShot(clip, volume);
}

void AudioSystem::PlayEntity(Platform::Vector3, const std::string& path, float volumeADD) {
    Play(path, volumeADD <= 0 ? 0.5f : volumeADD);
}

void AudioSystem::Awake() {
    Singleton::Awake();
    if (Platform::AudioListener* previous = audioListener.Get())
        Platform::Object::Destroy(previous);
    if (Platform::AudioSource* previous = audioSource.Get())
        Platform::Object::Destroy(previous);
    audioListener = gameObject()->AddComponent<Platform::AudioListener>();
    audioSource = gameObject()->AddComponent<Platform::AudioSource>();
    ApplySettings();
    GameSettings::Changed.Remove(this, &AudioSystem::ApplySettings);
    GameSettings::Changed.Add(this, &AudioSystem::ApplySettings);
    // A new system starts its limits afresh, so its first fixed step opens them.
    Count = 0;
    CountUI = 0;
    CountDie = 0;
}

void AudioSystem::OnDestory() {
    GameSettings::Changed.Remove(this, &AudioSystem::ApplySettings);
    Singleton::OnDestory();
}

void AudioSystem::ApplySettings() {
    if (Platform::AudioListener* listener = audioListener.Get())
        listener->SetVolume(GameSettings::MasterVolume());
}

void AudioSystem::FixedUpdate() {
    ++Count;
    ++CountUI;
    ++CountDie;
}

} // namespace Kestrel
