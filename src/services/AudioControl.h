#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/content/AudioClip.h"
#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

#include <memory>

namespace Kestrel {

// A scene object with its own sound source (background music, ambience) that the audio
// system can start and stop with all the others.
class AudioControl : public Platform::Component {
public:
    // Found on the same object when the designer left it empty.
    Platform::Ref<Platform::AudioSource> AudioSource;

    // Finds the source when missing and enables it.
    void Init();
    void OnPlay();
    void OnStop();
    // Sets the source's clip and starts it.
    void Play(const std::shared_ptr<Platform::AudioClip>& clip);

    void Fields(Platform::FieldVisitor& v) { v.Field("AudioSource", AudioSource); }

protected:
    void Start() override { Init(); }

private:
    Platform::AudioSource* FindSource();
};

} // namespace Kestrel
