#pragma once

#include "core/KeptStatic.h"
#include "data/GameSettingsData.h"
#include "platform/runtime/Event.h"

#include <filesystem>
#include <string>

namespace Kestrel {

// The player's own settings: sound, how plots type, how large and how plain texts are. They are
// not game state: a file of their own beside the save file, written whenever they change
// (persistent saving or not) and read at start. A file that cannot be read gives the defaults,
// with a warning.
class GameSettings {
public:
    using Values = GameSettingsData;

    inline static const std::string FileName = "settings.json";

    static const Values& Current() { return values_; }
    // Takes `values` (the volume clamped to 0..1 and rounded to tenths), writes the file and
    // raises Changed.
    static void Set(const Values& values);
    // Reads the file of the save folder; a missing one gives the defaults quietly, a damaged one
    // with a warning. Raises Changed.
    static void Load();
    static std::filesystem::path FilePath();
    // Back to the defaults, without writing or raising Changed, as the program starts with them.
    static void Reset() { values_ = Values(); }

    // The volume every sound is multiplied by: 0 while muted.
    static float MasterVolume();
    // What a plot's seconds per character are multiplied by: 0 types a line at once.
    static float TypeIntervalFactor();
    // What plot, tip and card texts are scaled by.
    static float TextScale();

    // After every Set and Load.
    inline static RunState<Platform::Event<>> Changed;

private:
    inline static RunState<Values> values_;
};

} // namespace Kestrel
