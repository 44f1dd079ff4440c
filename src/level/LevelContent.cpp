#include "level/LevelContent.h"

#include "level/LevelObjectControl.h"
#include "level/LevelSystem.h"
#include "platform/content/ComponentRegistry.h"

namespace Kestrel {

void RegisterLevelContent() {
    Platform::ComponentRegistry::Register<LevelSystem>("LevelSystem");
    Platform::ComponentRegistry::Register<LevelObjectControl>("LevelObjectControl");
}

} // namespace Kestrel
