#pragma once

#include "data/DataBase.h"
#include "data/DataPlot.h"

#include <memory>
#include <string>

namespace Kestrel::Data {

// An item the player can pick up and carry in the bag.
class DataItem : public DataBase {
public:
    // Hint shown after a successful use on a target; empty shows nothing.
    std::string UseSuccessTip;
    std::shared_ptr<DataPlot> Plot;
    bool SetGlobalBoolWhenPicked = false;
    std::string GlobalBoolFlagId;
    bool GlobalBoolValueWhenPicked = true;

    void Fields(Platform::FieldVisitor& v) {
        DataBase::Fields(v);
        v.Field("UseSuccessTip", UseSuccessTip);
        v.Field("Plot", Plot);
        v.Field("SetGlobalBoolWhenPicked", SetGlobalBoolWhenPicked);
        v.Field("GlobalBoolFlagId", GlobalBoolFlagId);
        v.Field("GlobalBoolValueWhenPicked", GlobalBoolValueWhenPicked);
    }
};

} // namespace Kestrel::Data
