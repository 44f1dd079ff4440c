#include "data/BagCacheData.h"

#include "util/UnicodeText.h"

#include <algorithm>

namespace Kestrel::Data {

void BagCacheData::Init() {
    std::erase_if(Items, [](const std::string& item) { return UnicodeText::IsBlank(item); });
    if (Items.size() > MaxItems)
        Items.resize(MaxItems);
    if (!UnicodeText::IsBlank(SelectedItemId) &&
        std::find(Items.begin(), Items.end(), SelectedItemId) == Items.end())
        SelectedItemId.clear();
}

} // namespace Kestrel::Data
