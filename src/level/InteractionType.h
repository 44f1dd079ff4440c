#pragma once

#include "platform/runtime/EnumTraits.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Kestrel {

// What the player did to a room object.
enum class InteractionType : std::int32_t {
    Click = 0,
    Select = 1,
    Deselect = 2,
    DragStart = 3,
    Drag = 4,
    DragEnd = 5,
    Drop = 6,
    UseItem = 7,
    Custom = 8,
};

} // namespace Kestrel

template <> struct Platform::EnumTraits<Kestrel::InteractionType> {
    static constexpr std::array names{
        std::string_view("Click"),     std::string_view("Select"),  std::string_view("Deselect"),
        std::string_view("DragStart"), std::string_view("Drag"),    std::string_view("DragEnd"),
        std::string_view("Drop"),      std::string_view("UseItem"), std::string_view("Custom")};
};
