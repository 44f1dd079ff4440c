#include "level/LevelSystem.h"

#include "data/GlobalCache.h"

namespace Kestrel {

void LevelSystem::Init() {
    Singleton::Init();
    InitializeLevel();
}

void LevelSystem::InitializeLevel() {
    if (loadSaveOnAwake && !hasLoadedSave && !GlobalCache::IsLoadSave) {
        hasLoadedSave = true;
        GlobalCache::LoadSave();
        GlobalCache::LoadSaveEnd();
    }
}

} // namespace Kestrel
