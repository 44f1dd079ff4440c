#pragma once

#include "data/GlobalCacheData.h"

namespace Kestrel {

// Holds the one live state record. Its owners (bag, level, flags) change it in place on
// the game thread and call Save() right after each change.
class GlobalCache {
public:
    // Master switch of the save file: while false nothing is written or read and loading
    // starts a new game. Nothing in the game turns it on.
    inline static bool EnablePersistentSave = false;
    inline static Data::GlobalCacheData Data;
    // True while LoadSave runs, so that a load is never started from inside a load.
    inline static bool IsLoadSave = false;

    // Asks for an asynchronous, folded write of the record when persistence is on.
    static void Save();
    // Loads the stored record when persistence is on, else starts a new game.
    static void LoadSave();
    static void LoadSaveEnd();
    // A fresh, normalised record.
    static void ResetForNewGame();
    static void DayEnd();
};

} // namespace Kestrel
