#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Component.h"

namespace Platform {

// The ears of the game: while enabled, its volume is the master volume of every sound.
// With several enabled, the one enabled last is heard; with none, sound plays at full volume.
class AudioListener final : public Component {
public:
    float Volume() const { return volume_; }
    void SetVolume(float volume);

    void Fields(FieldVisitor& v) { v.Field("volume", volume_); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Applies the volume of the listener that is heard.
    static void ApplyMasterVolume();

    float volume_ = 1;
};

} // namespace Platform
