#pragma once

#include "platform/content/AudioClip.h"
#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Component.h"
#include "platform/ui/PointerHandlers.h"
#include "services/AudioUIType.h"

#include <memory>

namespace Kestrel {

// Plays a sound when its room object is tapped: the game's UI sound of a kind, or a clip of its
// own, with a short cooldown against double taps.
class UIInteractionAudioControl : public Platform::Component, public Platform::IPointerClickHandler {
public:
    bool playOnClick = true;
    bool useDefaultUISound = true;
    AudioUIType uiType = AudioUIType::Button;
    std::shared_ptr<Platform::AudioClip> audioClip;
    float volume = 1.0f;
    // Unscaled seconds that must pass between two plays.
    float cooldownSeconds = 0.05f;

    // Nothing within the cooldown; the attempt counts as a play even without an audio system.
    void Play();
    void SetDefaultSound(AudioUIType type);
    void SetAudioClip(std::shared_ptr<Platform::AudioClip> clip, float soundVolume);

    void Fields(Platform::FieldVisitor& v) {
        v.Field("playOnClick", playOnClick);
        v.Field("useDefaultUISound", useDefaultUISound);
        v.Field("uiType", uiType);
        v.Field("audioClip", audioClip);
        v.Field("volume", volume);
        v.Field("cooldownSeconds", cooldownSeconds);
    }

protected:
    void OnPointerClick(Platform::PointerEventData& eventData) override;

private:
    double lastPlayTime = -999;
};

} // namespace Kestrel
