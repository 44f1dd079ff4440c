#include "level/LevelRecords.h"

#include "data/GlobalCache.h"
#include "level/LevelSystem.h"
#include "util/UnicodeText.h"

namespace Kestrel {
namespace {

LevelSystem* Level() {
    return LevelSystem::IsInitialized() ? LevelSystem::Instance() : nullptr;
}

} // namespace

void LevelRecords::MarkItemPicked(std::string_view itemName) {
    if (UnicodeText::IsBlank(itemName))
        return;
    if (LevelSystem* level = Level()) {
        level->MarkItemPicked(itemName);
        return;
    }
    GlobalCache::Data.Init();
    GlobalCache::Data.Level.MarkItemPicked(DefaultLevelId, itemName);
    GlobalCache::Save();
}

bool LevelRecords::IsItemPicked(std::string_view itemName) {
    if (UnicodeText::IsBlank(itemName))
        return false;
    if (const LevelSystem* level = Level())
        return level->IsItemPicked(itemName);
    GlobalCache::Data.Init();
    return GlobalCache::Data.Level.IsItemPicked(DefaultLevelId, itemName);
}

void LevelRecords::SetItemUseState(std::string_view useStateId, bool used) {
    if (UnicodeText::IsBlank(useStateId))
        return;
    if (LevelSystem* level = Level()) {
        level->SetItemUseState(useStateId, used);
        return;
    }
    GlobalCache::Data.Init();
    GlobalCache::Data.Level.SetItemUseState(DefaultLevelId, useStateId, used);
    GlobalCache::Save();
}

bool LevelRecords::IsItemUseState(std::string_view useStateId) {
    if (UnicodeText::IsBlank(useStateId))
        return false;
    if (const LevelSystem* level = Level())
        return level->IsItemUseState(useStateId);
    GlobalCache::Data.Init();
    return GlobalCache::Data.Level.IsItemUseState(DefaultLevelId, useStateId);
}

} // namespace Kestrel
