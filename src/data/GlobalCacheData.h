#pragma once

#include "data/BagCacheData.h"
#include "data/LevelCacheData.h"
#include "data/SharedMap.h"
#include "platform/content/FieldVisitor.h"

#include <string>
#include <string_view>

namespace Kestrel::Data {

// All state of a play-through that outlives a scene change and that the save file keeps.
// Stored under its field names. Its maps share unchanged parts with their copies, so a copy
// (the one the save worker writes) costs the game thread little.
class GlobalCacheData {
public:
    // Set by the advert stub; nothing reads it.
    bool IsAd = false;
    // Stored, never set or read.
    bool IsInit = false;
    // Frame-rate setting: an index 0..3 into the root system's tables.
    int Set_FPS = 0;
    BagCacheData Bag;
    LevelCacheData Level;
    // The global flags, by trimmed flag id.
    SharedMap<bool> BoolStates;

    // Normalises after construction or load (the bag; see BagCacheData::Init).
    void Init();

    void Fields(Platform::FieldVisitor& v) {
        v.Field("IsAd", IsAd);
        v.Field("IsInit", IsInit);
        v.Field("Set_FPS", Set_FPS);
        v.Field("Bag", Bag);
        v.Field("Level", Level);
        v.Field("BoolStates", BoolStates);
    }

    // The record as JSON text, for the save file.
    std::string ToJson() const;
    // Replaces `record` by the stored one. Parts missing from the text (stored before they
    // existed) stay empty and unknown keys are ignored; a part of the wrong kind fails with
    // `error` and leaves `record` alone.
    static bool FromJson(std::string_view json, GlobalCacheData& record, std::string& error);

    bool operator==(const GlobalCacheData&) const = default;
};

} // namespace Kestrel::Data
