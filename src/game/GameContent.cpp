#include "game/GameContent.h"

#include "core/CoreContent.h"
#include "data/DataContent.h"
#include "game/FontCoverageCheck.h"
#include "game/GameContentCheck.h"
#include "game/TextStyleCheck.h"
#include "level/LevelContent.h"
#include "level/UIShadowGlowEffect.h"
#include "platform/audio/AudioContent.h"
#include "platform/behavior/BehaviorContent.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/ToolkitContent.h"
#include "services/ServicesContent.h"
#include "story/StoryContent.h"
#include "ui/content/UIContent.h"
#include "ui/interaction/InteractionContent.h"
#include "util/AnimImageAlpha.h"

namespace Kestrel {

void RegisterGameContent() {
    Platform::RegisterToolkitContent();
    Platform::RegisterAudioContent();
    Platform::BehaviorTree::RegisterBehaviorContent();
    RegisterCoreContent();
    RegisterDataContent();
    RegisterServicesContent();
    RegisterLevelContent();
    UI::RegisterUIContent();
    RegisterInteractionContent();
    BehaviorTree::RegisterStoryContent();
    Platform::ComponentRegistry::Register<UIShadowGlowEffect>("UIShadowGlowEffect");
    Platform::ComponentRegistry::Register<AnimImageAlpha>("AnimImageAlpha");
    GameContentCheck::Register();
    TextStyleCheck::Register();
    FontCoverageCheck::Register();
}

} // namespace Kestrel
