#include "platform/audio/AudioContent.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/OperationRegistry.h"

namespace Platform {

void RegisterAudioContent() {
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<AudioListener>("AudioListener");
    // A designer event plays or stops a source, such as a screen's wrong-answer sound.
    for (auto [method, action] :
         {std::pair{"Play", &AudioSource::Play}, std::pair{"Stop", &AudioSource::Stop}})
        OperationRegistry::Register(Operation{"AudioSource", method, ArgumentKind::None,
                                              OperationTarget::Instance,
                                              [action](Object* self, const CallArgument&) {
                                                  if (auto* source = dynamic_cast<AudioSource*>(self))
                                                      (source->*action)();
                                              }});
}

} // namespace Platform
