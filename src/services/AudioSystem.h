#pragma once

#include "core/KeptStatic.h"
#include "core/Singleton.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/AudioClip.h"
#include "platform/math/Vector3.h"
#include "platform/runtime/Ref.h"
#include "services/AudioUIType.h"

#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace Kestrel {

// Plays the game's short sounds, each once on one shared source next to the game's listener.
// UI sounds are scaled by the UI volume factor and limited to one per fixed step; shot and death
// sounds have limits of their own. Sounds are found under "Audio/".
class AudioSystem : public Singleton<AudioSystem> {
public:
    inline static RunState<Platform::Ref<Platform::AudioListener>> audioListener;
    inline static RunState<Platform::Ref<Platform::AudioSource>> audioSource;
    inline static RunState<float> Volume = 1.0f;
    // Fixed steps since the last shot, UI and death sound.
    inline static RunState<int> Count = 0;
    inline static RunState<int> CountUI = 0;
    inline static RunState<int> CountDie = 0;

    static void Play(AudioUIType type = AudioUIType::Button);
    // The UI sound "Audio/UI/<path>" at the UI factor × volumeADD, when `vip` fixed steps have
    // passed since the last UI sound; otherwise dropped.
    static void PlayUI(std::string_view path, float volumeADD = 1.0f, int vip = 1);
    // The sound "Audio/<path>" at volumeADD, never limited.
    void PlayAuido(std::string_view path, float volumeADD = 1.0f);
    void PlayAuido(const std::shared_ptr<Platform::AudioClip>& clip, float volumeADD = 1.0f,
                   bool useUIVolume = true);
    // Nothing without a clip or a shared source.
    static void PlayClip(const std::shared_ptr<Platform::AudioClip>& clip, float volumeADD = 1.0f,
                         bool useUIVolume = true);
    void PlayShoot(Platform::Vector3 point, std::string_view id, int vip = 5, float volumeADD = 0.3f);
    void PlayDie(Platform::Vector3 point, std::string_view id, int vip = 5, float volumeADD = 0.8f);
    // Runs Init on every AudioControl of the loaded scenes.
    static void InitAudio();
    // Starts (true) or stops every AudioControl's source of the loaded scenes.
    static void SetAudio(bool isState);

protected:
    // Hears at the player's volume (GameSettings), now and after every change of it.
    void Awake() override;
    void OnDestory() override;
    void FixedUpdate() override;
    // Its steps only count; counted late, in the frame after a wait, they count the same.
    double SecondsUntilDue() const override { return std::numeric_limits<double>::infinity(); }

private:
    void ApplySettings();
    // Loads the clip at the full resource path and plays it once on the shared source.
    static void Play(const std::string& path, float volume);
    // Sounds are not positional: the point is not used. A volume of 0 or less plays at 0.5.
    static void PlayEntity(Platform::Vector3 point, const std::string& path, float volumeADD);
};

} // namespace Kestrel
