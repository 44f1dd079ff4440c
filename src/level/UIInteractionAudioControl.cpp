#include "level/UIInteractionAudioControl.h"

#include "platform/runtime/Time.h"
#include "services/AudioSystem.h"

#include <algorithm>

namespace Kestrel {

void UIInteractionAudioControl::OnPointerClick(Platform::PointerEventData&) {
    if (playOnClick)
        Play();
}

void UIInteractionAudioControl::Play() {
    const double now = Platform::Time::UnscaledTime();
    if (cooldownSeconds > 0 && now - lastPlayTime < cooldownSeconds)
        return;
    lastPlayTime = now;
    if (!AudioSystem::IsInitialized())
        return;
    if (useDefaultUISound)
        AudioSystem::Play(uiType);
    else if (audioClip)
        AudioSystem::Instance()->PlayAuido(audioClip, volume, true);
}

void UIInteractionAudioControl::SetDefaultSound(AudioUIType type) {
    useDefaultUISound = true;
    uiType = type;
}

void UIInteractionAudioControl::SetAudioClip(std::shared_ptr<Platform::AudioClip> clip, float soundVolume) {
    useDefaultUISound = false;
    audioClip = std::move(clip);
    volume = std::max(0.0f, soundVolume);
}

} // namespace Kestrel
