#pragma once

#include "data/SharedMap.h"
#include "platform/content/FieldVisitor.h"

#include <string>
#include <string_view>
#include <vector>

namespace Kestrel::Data {

// Per-level state of the room objects, keyed first by level id. Getters create what they
// look up, so reading alone can grow the maps.
class LevelCacheData {
public:
    // Whether each room object is active (shown), by object id.
    SharedMap<SharedMap<bool>> ObjectStates;
    // Items already picked up, each at most once.
    SharedMap<std::vector<std::string>> PickedItemNames;
    // Whether each item-use target has been used, by use-state id.
    SharedMap<SharedMap<bool>> ItemUseStates;

    // Keyed by "Default" for a blank level id, else by the id as given (not trimmed).
    SharedMap<bool>& GetObjectStates(std::string_view levelId);
    // Keyed by NormalizeLevelId; blank entries are dropped on the way out.
    std::vector<std::string>& GetPickedItemNames(std::string_view levelId);
    // Keyed by NormalizeLevelId.
    SharedMap<bool>& GetItemUseStates(std::string_view levelId);

    // Object ids are used as given; a blank one is ignored.
    void SetObjectActive(std::string_view levelId, std::string_view objectId, bool active);
    bool TryGetObjectActive(std::string_view levelId, std::string_view objectId, bool& active);

    void MarkItemPicked(std::string_view levelId, std::string_view itemName);
    bool IsItemPicked(std::string_view levelId, std::string_view itemName);

    void SetItemUseState(std::string_view levelId, std::string_view useStateId, bool used);
    bool TryGetItemUseState(std::string_view levelId, std::string_view useStateId, bool& used);
    // True only when the state was set and is true.
    bool IsItemUseState(std::string_view levelId, std::string_view useStateId);

    // "Default" for a blank id, else the id trimmed.
    static std::string NormalizeLevelId(std::string_view levelId);
    static std::string NormalizeItemName(std::string_view itemName);
    static std::string NormalizeItemUseStateId(std::string_view useStateId);

    void Fields(Platform::FieldVisitor& v) {
        v.Field("ObjectStates", ObjectStates);
        v.Field("PickedItemNames", PickedItemNames);
        v.Field("ItemUseStates", ItemUseStates);
    }

    bool operator==(const LevelCacheData&) const = default;
};

} // namespace Kestrel::Data
