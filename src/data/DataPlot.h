#pragma once

#include "data/DataBase.h"
#include "data/DataPlotItem.h"

#include <vector>

namespace Kestrel::Data {

// A story sequence: its lines, played first to last.
class DataPlot : public DataBase {
public:
    std::vector<DataPlotItem> Items;

    void Fields(Platform::FieldVisitor& v) {
        DataBase::Fields(v);
        v.Field("Items", Items);
    }
};

} // namespace Kestrel::Data
