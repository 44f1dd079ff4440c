#pragma once

#include "platform/runtime/EnumTraits.h"

#include <array>
#include <string_view>

namespace Kestrel {

enum class SceneType { UI = 0, Combat = 1 };

} // namespace Kestrel

template <> struct Platform::EnumTraits<Kestrel::SceneType> {
    static constexpr std::array names{std::string_view("UI"), std::string_view("Combat")};
};
