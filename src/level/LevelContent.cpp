#include "level/LevelContent.h"

#include "level/GlobalBoolVisualReceiver.h"
#include "level/InteractionEffect.h"
#include "level/LevelObjectControl.h"
#include "level/LevelSystem.h"
#include "level/UIInteractionAudioControl.h"
#include "level/UIInteractionControl.h"
#include "level/UIInteractionGlobalBoolControl.h"
#include "level/UIInteractionHighlight.h"
#include "level/UIInteractionSelectGroup.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentCheck.h"
#include "platform/runtime/GameObject.h"

namespace Kestrel {
namespace {

void CheckReceiver(const GlobalBoolVisualReceiver& receiver, const Platform::ComponentCheckSite& site) {
    for (const Platform::GameObject* object : receiver.ObjectsThatSwitchItselfOff())
        site.Report("GlobalBoolVisualReceiver switches off \"" + object->Path() +
                    "\", its own object or a parent of it, in one of its states; it would stop listening "
                    "and never update again");
}

} // namespace

void RegisterLevelContent() {
    InteractionEffect::Register();
    Platform::ComponentRegistry::Register<LevelSystem>("LevelSystem");
    Platform::ComponentRegistry::Register<LevelObjectControl>("LevelObjectControl");
    Platform::ComponentRegistry::Register<UIInteractionControl>("UIInteractionControl");
    Platform::ComponentRegistry::Register<UIInteractionHighlight>("UIInteractionHighlight");
    Platform::ComponentRegistry::Register<UIInteractionSelectGroup>("UIInteractionSelectGroup");
    Platform::ComponentRegistry::Register<UIInteractionGlobalBoolControl>("UIInteractionGlobalBoolControl");
    Platform::ComponentRegistry::Register<GlobalBoolVisualReceiver>("GlobalBoolVisualReceiver");
    Platform::ComponentRegistry::Register<UIInteractionAudioControl>("UIInteractionAudioControl");
    Platform::ContentCheck::RegisterComponentCheck<GlobalBoolVisualReceiver>(&CheckReceiver);
}

} // namespace Kestrel
