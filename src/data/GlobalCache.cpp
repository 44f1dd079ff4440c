#include "data/GlobalCache.h"

#include "core/LC.h"
#include "core/StaticState.h"
#include "data/ESaveSystem.h"
#include "data/GlobalBoolSystem.h"

namespace Kestrel {

void GlobalCache::Save() {
    if (EnablePersistentSave)
        ESaveSystem::Save();
}

void GlobalCache::LoadSave() {
    IsLoadSave = true;
    if (EnablePersistentSave) {
        ESaveSystem::Load();
        LC::P("ESaveSystem.Load(): the game goes on from the save file");
    } else {
        ResetForNewGame();
        LC::P("GlobalCache.ResetForNewGame(): the game starts anew, without the save file");
    }
    // The room woke before the load: what it shows of the flags is of the record it replaced.
    GlobalBoolSystem::FlagsReplaced.Raise();
}

void GlobalCache::LoadSaveEnd() {
    IsLoadSave = false;
}

void GlobalCache::ResetForNewGame() {
    StaticState::Reset(StateLifetime::Game);
}

void GlobalCache::DayEnd() {}

} // namespace Kestrel
