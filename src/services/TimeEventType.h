#pragma once

#include "platform/runtime/EnumTraits.h"

#include <array>
#include <string_view>

namespace Kestrel {

// The time system's events: periodic time units, the per-frame event, the day end.
enum class TimeEventType {
    TimeUnit = 0,
    TimeUnitState = 1,
    TimeUnitLight = 2,
    VSUpdate = 3,
    AI = 4,
    DayEnd = 5,
    End = 6,
};

} // namespace Kestrel

template <> struct Platform::EnumTraits<Kestrel::TimeEventType> {
    static constexpr std::array names{
        std::string_view("TimeUnit"),
        std::string_view("TimeUnitState"),
        std::string_view("TimeUnitLight"),
        std::string_view("VSUpdate"),
        std::string_view("AI"),
        std::string_view("DayEnd"),
        std::string_view("End"),
    };
};
