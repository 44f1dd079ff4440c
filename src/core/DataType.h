#pragma once

#include "platform/runtime/EnumTraits.h"

#include <array>
#include <string_view>

namespace Kestrel {

// Kinds of data assets; each member's name is also its folder under "Data/".
enum class DataType {
    Entity = 0,
    Skill = 1,
    Spawn = 2,
    Item = 3,
    Info = 4,
    Level = 5,
    Talent = 6,
    Map = 7,
    Sceret = 8,
    Plot = 9,
    // Hints for the stages of a level's solution.
    Hint = 10,
};

} // namespace Kestrel

template <> struct Platform::EnumTraits<Kestrel::DataType> {
    static constexpr std::array names{
        std::string_view("Entity"), std::string_view("Skill"), std::string_view("Spawn"),
        std::string_view("Item"),   std::string_view("Info"),  std::string_view("Level"),
        std::string_view("Talent"), std::string_view("Map"),   std::string_view("Sceret"),
        std::string_view("Plot"),   std::string_view("Hint"),
    };
};
