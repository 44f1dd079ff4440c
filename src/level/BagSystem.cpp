#include "level/BagSystem.h"

#include "data/DataSystem.h"
#include "data/GlobalBoolSystem.h"
#include "data/GlobalCache.h"
#include "level/LevelSystem.h"
#include "platform/runtime/Log.h"
#include "util/UnicodeText.h"

#include <algorithm>

namespace Kestrel {
namespace {

Data::BagCacheData& Bag() {
    GlobalCache::Data.Init();
    return GlobalCache::Data.Bag;
}

// Nobody hears a change when there is no level system; the change still happens.
template <class Raise> void Announce(Raise raise) {
    if (LevelSystem* level = LevelSystem::Instance())
        raise(level->Events());
}

} // namespace

const std::vector<std::string>& BagSystem::Items() {
    return Bag().Items;
}

const std::string& BagSystem::SelectedItemId() {
    return Bag().SelectedItemId;
}

std::string BagSystem::ItemIdOf(const Data::DataItem* itemData) {
    if (!itemData)
        return {};
    if (!UnicodeText::IsBlank(itemData->Name))
        return UnicodeText::Trim(itemData->Name);
    if (!UnicodeText::IsBlank(itemData->ID))
        return UnicodeText::Trim(itemData->ID);
    return UnicodeText::Trim(itemData->AssetName());
}

bool BagSystem::AddItem(std::string_view itemId, bool save) {
    const std::string id = UnicodeText::Trim(itemId);
    return Add(id, id.empty() ? nullptr : DataSystem::GetItem(id), save);
}

bool BagSystem::AddItem(const std::shared_ptr<Data::DataItem>& itemData, bool save) {
    return Add(ItemIdOf(itemData.get()), itemData, save);
}

bool BagSystem::Add(const std::string& id, const std::shared_ptr<Data::DataItem>& itemData, bool save) {
    if (id.empty())
        return false;
    Data::BagCacheData& bag = Bag();
    if (Contains(id)) {
        SelectItem(id, save);
        ApplyItemFlag(itemData.get(), save);
        return true;
    }
    if (bag.Items.size() >= MaxCount) {
        Platform::Log::Warning("背包已满，无法添加道具：" + id);
        return false;
    }
    bag.Items.push_back(id);
    ApplyItemFlag(itemData.get(), false);
    Announce([&](LevelEventBus& events) { events.RaiseItemAdded(id); });
    if (bag.SelectedItemId.empty())
        Select(bag, id, false);
    if (save)
        GlobalCache::Save();
    return true;
}

void BagSystem::ApplyItemFlag(const Data::DataItem* itemData, bool save) {
    if (itemData && itemData->SetGlobalBoolWhenPicked && !UnicodeText::IsBlank(itemData->GlobalBoolFlagId))
        GlobalBoolSystem::Set(itemData->GlobalBoolFlagId, itemData->GlobalBoolValueWhenPicked, save, true);
}

bool BagSystem::RemoveItem(std::string_view itemId, bool save) {
    const std::string id = UnicodeText::Trim(itemId);
    Data::BagCacheData& bag = Bag();
    const auto found = std::find(bag.Items.begin(), bag.Items.end(), id);
    if (id.empty() || found == bag.Items.end())
        return false;
    bag.Items.erase(found);
    Announce([&](LevelEventBus& events) { events.RaiseItemRemoved(id); });
    // Cleared here, before the record's own tidy-up would drop it without a word.
    if (bag.SelectedItemId == id)
        Select(bag, "", false);
    if (save)
        GlobalCache::Save();
    return true;
}

bool BagSystem::SelectItem(std::string_view itemId, bool save) {
    const std::string id = UnicodeText::Trim(itemId);
    Data::BagCacheData& bag = Bag();
    if (!id.empty() && !Contains(id))
        return false;
    return Select(bag, id, save);
}

bool BagSystem::Select(Data::BagCacheData& bag, const std::string& id, bool save) {
    if (bag.SelectedItemId == id)
        return true;
    bag.SelectedItemId = id;
    Announce([&](LevelEventBus& events) { events.RaiseSelectedItemChanged(id); });
    if (save)
        GlobalCache::Save();
    return true;
}

bool BagSystem::Contains(std::string_view itemId) {
    const std::string id = UnicodeText::Trim(itemId);
    const std::vector<std::string>& items = Bag().Items;
    return !id.empty() && std::find(items.begin(), items.end(), id) != items.end();
}

void BagSystem::Clear(bool save) {
    Data::BagCacheData& bag = Bag();
    bag.Items.clear();
    bag.SelectedItemId.clear();
    Announce([](LevelEventBus& events) { events.RaiseSelectedItemChanged(""); });
    if (save)
        GlobalCache::Save();
}

} // namespace Kestrel
