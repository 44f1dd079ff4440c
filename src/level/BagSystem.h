#pragma once

#include "data/BagCacheData.h"
#include "data/DataItem.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrel {

// The player's bag: at most four item ids and one selection, kept in the state record so that
// they are saved with the game. Every change is announced on the level event bus.
class BagSystem {
public:
    static constexpr std::size_t MaxCount = 4;

    static const std::vector<std::string>& Items();
    static const std::string& SelectedItemId();

    // Resolves the record by id through the data system, then adds.
    static bool AddItem(std::string_view itemId, bool save = true);
    static bool AddItem(const std::shared_ptr<Data::DataItem>& itemData, bool save = true);
    static bool RemoveItem(std::string_view itemId, bool save = true);
    // A blank id clears the selection.
    static bool SelectItem(std::string_view itemId, bool save = true);
    static bool Contains(std::string_view itemId);
    static void Clear(bool save = true);

    // The id under which a record enters the bag: Name, else ID, else the asset's name, trimmed.
    static std::string ItemIdOf(const Data::DataItem* itemData);

private:
    static bool Add(const std::string& id, const std::shared_ptr<Data::DataItem>& itemData, bool save);
    static bool Select(Data::BagCacheData& bag, const std::string& id, bool save);
    static void ApplyItemFlag(const Data::DataItem* itemData, bool save);
};

} // namespace Kestrel
