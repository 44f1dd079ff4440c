#pragma once

#include "platform/runtime/EnumTraits.h"

#include <array>
#include <string_view>

namespace Kestrel::Control {

// The kinds of timed control masks.
enum class ControlSType { InteractiveMask = 0 };

} // namespace Kestrel::Control

template <> struct Platform::EnumTraits<Kestrel::Control::ControlSType> {
    static constexpr std::array names{std::string_view("InteractiveMask")};
};
