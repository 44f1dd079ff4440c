#include "data/LevelCacheData.h"

#include "util/UnicodeText.h"

#include <algorithm>

namespace Kestrel::Data {
namespace {

constexpr std::string_view defaultLevelId = "Default";

} // namespace

SharedMap<bool>& LevelCacheData::GetObjectStates(std::string_view levelId) {
    return ObjectStates[UnicodeText::IsBlank(levelId) ? defaultLevelId : levelId];
}

std::vector<std::string>& LevelCacheData::GetPickedItemNames(std::string_view levelId) {
    std::vector<std::string>& names = PickedItemNames[NormalizeLevelId(levelId)];
    std::erase_if(names, [](const std::string& name) { return UnicodeText::IsBlank(name); });
    return names;
}

SharedMap<bool>& LevelCacheData::GetItemUseStates(std::string_view levelId) {
    return ItemUseStates[NormalizeLevelId(levelId)];
}

void LevelCacheData::SetObjectActive(std::string_view levelId, std::string_view objectId, bool active) {
    if (UnicodeText::IsBlank(objectId))
        return;
    GetObjectStates(levelId)[std::string(objectId)] = active;
}

bool LevelCacheData::TryGetObjectActive(std::string_view levelId, std::string_view objectId, bool& active) {
    active = false;
    if (UnicodeText::IsBlank(objectId))
        return false;
    const auto& states = GetObjectStates(levelId);
    const auto found = states.find(objectId);
    if (found == states.end())
        return false;
    active = found->second;
    return true;
}

void LevelCacheData::MarkItemPicked(std::string_view levelId, std::string_view itemName) {
    std::string name = NormalizeItemName(itemName);
    if (name.empty())
        return;
    std::vector<std::string>& names = GetPickedItemNames(levelId);
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(std::move(name));
}

bool LevelCacheData::IsItemPicked(std::string_view levelId, std::string_view itemName) {
    const std::string name = NormalizeItemName(itemName);
    if (name.empty())
        return false;
    const std::vector<std::string>& names = GetPickedItemNames(levelId);
    return std::find(names.begin(), names.end(), name) != names.end();
}

void LevelCacheData::SetItemUseState(std::string_view levelId, std::string_view useStateId, bool used) {
    std::string id = NormalizeItemUseStateId(useStateId);
    if (id.empty())
        return;
    GetItemUseStates(levelId)[std::move(id)] = used;
}

bool LevelCacheData::TryGetItemUseState(std::string_view levelId, std::string_view useStateId, bool& used) {
    used = false;
    const std::string id = NormalizeItemUseStateId(useStateId);
    if (id.empty())
        return false;
    const auto& states = GetItemUseStates(levelId);
    const auto found = states.find(id);
    if (found == states.end())
        return false;
    used = found->second;
    return true;
}

bool LevelCacheData::IsItemUseState(std::string_view levelId, std::string_view useStateId) {
    bool used = false;
    return TryGetItemUseState(levelId, useStateId, used) && used;
}

std::string LevelCacheData::NormalizeLevelId(std::string_view levelId) {
    std::string id = UnicodeText::Trim(levelId);
    return id.empty() ? std::string(defaultLevelId) : id;
}

std::string LevelCacheData::NormalizeItemName(std::string_view itemName) {
    return UnicodeText::Trim(itemName);
}

std::string LevelCacheData::NormalizeItemUseStateId(std::string_view useStateId) {
    return UnicodeText::Trim(useStateId);
}

} // namespace Kestrel::Data
