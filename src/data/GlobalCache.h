#pragma once

#include "core/KeptStatic.h"
#include "data/GlobalCacheData.h"

namespace Kestrel {

// Holds the one live state record. Its owners (bag, level, flags) change it in place on
// the game thread and call Save() right after each change.
class GlobalCache {
public:
    // Master switch of the save file: while false nothing is written or read and loading
    // starts a new game. Nothing in the game turns it on.
    inline static RunState<bool> EnablePersistentSave = false;
    inline static GameState<Data::GlobalCacheData> Data;
    // True while LoadSave runs, so that a load is never started from inside a load.
    inline static RunState<bool> IsLoadSave = false;

    // Asks for an asynchronous, folded write of the record when persistence is on.
    static void Save();
    // Loads the stored record when persistence is on, else starts a new game.
    static void LoadSave();
    static void LoadSaveEnd();
    // A new game: a fresh record, and every other static of a game put back (StaticState).
    static void ResetForNewGame();
    static void DayEnd();
};

} // namespace Kestrel
