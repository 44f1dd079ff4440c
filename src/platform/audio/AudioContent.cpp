#include "platform/audio/AudioContent.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"

namespace Platform {

void RegisterAudioContent() {
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<AudioListener>("AudioListener");
}

} // namespace Platform
