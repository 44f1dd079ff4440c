#include "data/GlobalBoolSystem.h"

#include "data/GlobalCache.h"
#include "platform/runtime/Log.h"
#include "util/UnicodeText.h"

namespace Kestrel {

void GlobalBoolSystem::EnsureRecord() {
    // The record always exists; a flag access also normalises it.
    GlobalCache::Data.Init();
}

bool GlobalBoolSystem::Get(std::string_view flagId, bool defaultValue) {
    const std::string id = UnicodeText::Trim(flagId);
    if (id.empty())
        return defaultValue;
    EnsureRecord();
    const auto& flags = GlobalCache::Data.BoolStates;
    const auto found = flags.find(id);
    return found == flags.end() ? defaultValue : found->second;
}

bool GlobalBoolSystem::Has(std::string_view flagId) {
    const std::string id = UnicodeText::Trim(flagId);
    if (id.empty())
        return false;
    EnsureRecord();
    return GlobalCache::Data.BoolStates.contains(id);
}

bool GlobalBoolSystem::Set(std::string_view flagId, bool value, bool save, bool notify) {
    const std::string id = UnicodeText::Trim(flagId);
    if (id.empty()) {
        Platform::Log::Warning("GlobalBoolSystem.Set missing flagId.");
        return false;
    }
    EnsureRecord();
    auto& flags = GlobalCache::Data.BoolStates;
    const auto found = flags.find(id);
    const bool changed = found == flags.end() || found->second != value;
    flags[id] = value;
    if (save)
        GlobalCache::Save();
    if (notify && changed)
        BoolChanged.Raise(id, value);
    return true;
}

bool GlobalBoolSystem::Toggle(std::string_view flagId, bool defaultValue, bool save, bool notify) {
    const bool value = !Get(flagId, defaultValue);
    Set(flagId, value, save, notify);
    return value;
}

const Data::SharedMap<bool>& GlobalBoolSystem::GetAll() {
    EnsureRecord();
    return GlobalCache::Data.BoolStates;
}

} // namespace Kestrel
