#pragma once

#include <string_view>

namespace Kestrel {

// The current level's pick and item-use records for room components, which work with or
// without a level system: through the level system when one exists, else in the state
// record's level "Default". Blank names and ids are ignored and answer false.
class LevelRecords {
public:
    static constexpr std::string_view DefaultLevelId = "Default";

    static void MarkItemPicked(std::string_view itemName);
    static bool IsItemPicked(std::string_view itemName);
    // Through the level system the change is also announced as FlagChanged.
    static void SetItemUseState(std::string_view useStateId, bool used);
    static bool IsItemUseState(std::string_view useStateId);
};

} // namespace Kestrel
