#include "game/GameContent.h"

#include "core/CoreContent.h"
#include "data/DataContent.h"
#include "level/UIShadowGlowEffect.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/ToolkitContent.h"
#include "ui/UIContent.h"
#include "util/AnimImageAlpha.h"

namespace Kestrel {

void RegisterGameContent() {
    Platform::RegisterToolkitContent();
    RegisterCoreContent();
    RegisterDataContent();
    UI::RegisterUIContent();
    Platform::ComponentRegistry::Register<UIShadowGlowEffect>("UIShadowGlowEffect");
    Platform::ComponentRegistry::Register<AnimImageAlpha>("AnimImageAlpha");
}

} // namespace Kestrel
