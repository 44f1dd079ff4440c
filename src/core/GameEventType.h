#pragma once

#include "platform/runtime/EnumTraits.h"

#include <array>
#include <string_view>

namespace Kestrel {

// The game-wide events of the game event bus.
enum class GameEventType {
    Init = 0,
    Inited = 1,
    InitComplete = 2,
    Refresh = 3,
    VSUpdate = 4,
    VSFixedUpdate = 5,
    VSLateUpdate = 6,
    VSMove = 7,
    VSMoveUpdate = 8,
    Recycle = 9,
    RecyclePlayer = 10,
    Save = 11,
};

} // namespace Kestrel

template <> struct Platform::EnumTraits<Kestrel::GameEventType> {
    static constexpr std::array names{
        std::string_view("Init"),          std::string_view("Inited"),
        std::string_view("InitComplete"),  std::string_view("Refresh"),
        std::string_view("VSUpdate"),      std::string_view("VSFixedUpdate"),
        std::string_view("VSLateUpdate"),  std::string_view("VSMove"),
        std::string_view("VSMoveUpdate"),  std::string_view("Recycle"),
        std::string_view("RecyclePlayer"), std::string_view("Save"),
    };
};
