#pragma once

#include "platform/runtime/EnumTraits.h"

#include <array>
#include <string_view>

namespace Kestrel {

// The built-in UI sounds.
enum class AudioUIType { Button = 0, Victory = 1, Defeated = 2 };

} // namespace Kestrel

template <> struct Platform::EnumTraits<Kestrel::AudioUIType> {
    static constexpr std::array names{std::string_view("Button"), std::string_view("Victory"),
                                      std::string_view("Defeated")};
};
