#pragma once

#include "core/KeptStatic.h"
#include "data/SharedMap.h"
#include "platform/runtime/Event.h"

#include <string>
#include <string_view>

namespace Kestrel {

// The named story flags of the state record (GlobalCache::Data.BoolStates). Ids are trimmed
// before every use; a blank id is never stored. Game thread only.
class GlobalBoolSystem {
public:
    // Raised with the trimmed id and the new value when a flag really changed (absent counts).
    inline static RunState<Platform::Event<const std::string&, bool>> BoolChanged;
    // Raised when the whole flag map was replaced at once (a save loaded, a new game), which
    // raises no BoolChanged: whoever shows a flag reads it again.
    inline static RunState<Platform::Event<>> FlagsReplaced;

    static bool Get(std::string_view flagId, bool defaultValue = false);
    // Whether the flag was ever set; absent and false differ.
    static bool Has(std::string_view flagId);
    // False only for a blank id.
    static bool Set(std::string_view flagId, bool value, bool save = true, bool notify = true);
    // Stores and returns the negation of Get(flagId, defaultValue).
    static bool Toggle(std::string_view flagId, bool defaultValue = false, bool save = true,
                       bool notify = true);
    static const Data::SharedMap<bool>& GetAll();

private:
    static void EnsureRecord();
};

} // namespace Kestrel
