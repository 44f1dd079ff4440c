#include "level/LevelContent.h"

#include "level/LevelObjectControl.h"
#include "level/LevelSystem.h"
#include "level/UIInteractionControl.h"
#include "level/UIInteractionHighlight.h"
#include "level/UIInteractionSelectGroup.h"
#include "platform/content/ComponentRegistry.h"

namespace Kestrel {

void RegisterLevelContent() {
    Platform::ComponentRegistry::Register<LevelSystem>("LevelSystem");
    Platform::ComponentRegistry::Register<LevelObjectControl>("LevelObjectControl");
    Platform::ComponentRegistry::Register<UIInteractionControl>("UIInteractionControl");
    Platform::ComponentRegistry::Register<UIInteractionHighlight>("UIInteractionHighlight");
    Platform::ComponentRegistry::Register<UIInteractionSelectGroup>("UIInteractionSelectGroup");
}

} // namespace Kestrel
