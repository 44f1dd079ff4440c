#pragma once

#include "data/GlobalCacheData.h"

#include <string>

// The step of the record the exit writer stores.
inline constexpr int exitRecordStep = 7;

// The record the writer processes store at step n; every part of it tells the step, so a record
// mixed from two steps is caught.
inline Kestrel::Data::GlobalCacheData CrashRecordAt(int step) {
    Kestrel::Data::GlobalCacheData record;
    record.Set_FPS = step % 4;
    record.Bag.Items = {"道具" + std::to_string(step % 7)};
    record.Level.MarkItemPicked("卧室", std::to_string(step));
    for (int i = 0; i <= step % 20; ++i)
        record.BoolStates["标记" + std::to_string(i)] = true;
    record.Level.SetObjectActive("卧室", "门", step % 2 == 0);
    return record;
}

// The step a record was made at, or -1 when it is no complete record of one step.
inline int CrashRecordStep(Kestrel::Data::GlobalCacheData record) {
    const auto picked = record.Level.PickedItemNames.find("卧室");
    if (picked == record.Level.PickedItemNames.end() || picked->second.size() != 1)
        return -1;
    int step = -1;
    try {
        step = std::stoi(picked->second.front());
    } catch (const std::exception&) {
        return -1;
    }
    return step >= 0 && record == CrashRecordAt(step) ? step : -1;
}
