#pragma once

#include "platform/behavior/Shared.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace Platform::BehaviorTree {

// The seconds of a millisecond input; a negative value (read from the blackboard) counts as none.
inline double Seconds(const Shared<int>& msec) {
    return std::max(0, msec.Get()) / 1000.0;
}

// Why a constant millisecond input is not a duration; empty when it is.
inline std::string DurationProblem(std::string_view name, const Shared<int>& msec) {
    if (msec.IsBound() || msec.Get() >= 0)
        return {};
    return std::string(name) + " " + std::to_string(msec.Get()) +
           " is negative; durations are 0 or more milliseconds";
}

} // namespace Platform::BehaviorTree
