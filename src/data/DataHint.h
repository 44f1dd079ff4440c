#pragma once

#include "data/DataBase.h"
#include "data/DataHintCondition.h"

#include <string>
#include <vector>

namespace Kestrel::Data {

// The hint of one stage of a level's solution: the stage holds while every condition does, and
// its steps go from a nudge to the exact move, one shown per ask. Stages are tried by `Order`
// (then by file), and the first that holds is the player's.
class DataHint : public DataBase {
public:
    int Order = 0;
    std::vector<DataHintCondition> Conditions;
    // At most three are shown.
    std::vector<std::string> Steps;

    static constexpr std::size_t MaxSteps = 3;

    void Fields(Platform::FieldVisitor& v) {
        DataBase::Fields(v);
        v.Field("Order", Order);
        v.Field("Conditions", Conditions);
        v.Field("Steps", Steps);
    }
};

} // namespace Kestrel::Data
