#pragma once

#include "core/Singleton.h"

namespace Kestrel {

// The current level: its room objects, their states and the level event bus.
class LevelSystem : public Singleton<LevelSystem> {
public:
    // Load the save once, when the first level is initialised.
    bool loadSaveOnAwake = true;

    void Init() override;

private:
    void InitializeLevel();

    bool hasLoadedSave = false;
};

} // namespace Kestrel
