#pragma once

#include "platform/runtime/EnumTraits.h"

namespace Kestrel::UI::Floating {

// How a floating element is placed.
enum class UIFloatTFType {
    Mouse,  // follows the pointer on every refresh
    Fixed,  // placed once, from a world point
    Center, // left where the template lays it out
    Target, // follows a target object on every refresh
};

} // namespace Kestrel::UI::Floating

template <> struct Platform::EnumTraits<Kestrel::UI::Floating::UIFloatTFType> {
    static constexpr std::array names{std::string_view("Mouse"), std::string_view("Fixed"),
                                      std::string_view("Center"), std::string_view("Target")};
};
