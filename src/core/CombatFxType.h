#pragma once

#include "platform/runtime/EnumTraits.h"

#include <array>
#include <string_view>

namespace Kestrel {

// Folders of effects under "FX/".
enum class CombatFxType {
    Die = 0,
    Shoot = 1,
    HitBarrier = 2,
    HitEntity = 3,
    Buff = 4,
    Bullet = 5,
    BuildAnim = 6,
    Spawn = 7,
    Other = 8,
};

} // namespace Kestrel

template <> struct Platform::EnumTraits<Kestrel::CombatFxType> {
    static constexpr std::array names{
        std::string_view("Die"),       std::string_view("Shoot"), std::string_view("HitBarrier"),
        std::string_view("HitEntity"), std::string_view("Buff"),  std::string_view("Bullet"),
        std::string_view("BuildAnim"), std::string_view("Spawn"), std::string_view("Other"),
    };
};
