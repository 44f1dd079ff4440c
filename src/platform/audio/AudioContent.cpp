#include "platform/audio/AudioContent.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundDecodeCheck.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/OperationRegistry.h"

namespace Platform {

void RegisterAudioContent() {
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<AudioListener>("AudioListener");
    SoundDecodeCheck::Register();
    // A designer event plays or stops a source, such as a screen's wrong-answer sound.
    for (auto [method, action] :
         {std::pair{"Play", &AudioSource::Play}, std::pair{"Stop", &AudioSource::Stop}})
        // A copy of the binding: clang before 16 cannot capture a structured binding itself.
        OperationRegistry::Register(Operation{"AudioSource", method, ArgumentKind::None,
                                              OperationTarget::Instance,
                                              [action = action](Object* self, const CallArgument&) {
                                                  if (auto* source = dynamic_cast<AudioSource*>(self))
                                                      (source->*action)();
                                              }});
}

} // namespace Platform
