#pragma once

#include "platform/content/FieldVisitor.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Kestrel::Data {

// The bag of the state record: item ids in the order they were added, and the selection.
class BagCacheData {
public:
    static constexpr std::size_t MaxItems = 4;

    std::vector<std::string> Items;
    // Empty for none; otherwise one of Items.
    std::string SelectedItemId;

    // Normalises a loaded bag: drops blank entries, keeps the first four, clears a selection
    // that is no longer in the bag (a blank selection is left as it is). Duplicates stay.
    void Init();

    void Fields(Platform::FieldVisitor& v) {
        v.Field("Items", Items);
        v.Field("SelectedItemId", SelectedItemId);
    }

    bool operator==(const BagCacheData&) const = default;
};

} // namespace Kestrel::Data
