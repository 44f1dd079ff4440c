#pragma once

#include "platform/runtime/EnumTraits.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Kestrel {

// What a tap on a flag switch writes.
enum class GlobalBoolClickMode : std::int32_t {
    Toggle = 0,
    SetTrue = 1,
    SetFalse = 2,
};

} // namespace Kestrel

template <> struct Platform::EnumTraits<Kestrel::GlobalBoolClickMode> {
    static constexpr std::array names{std::string_view("Toggle"), std::string_view("SetTrue"),
                                      std::string_view("SetFalse")};
};
