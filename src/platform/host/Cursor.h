#pragma once

#include "platform/runtime/EnumTraits.h"

#include <array>
#include <string_view>

namespace Platform {

// None: the pointer moves freely; Locked: it is held in the window and only its motion is reported.
enum class CursorLockMode { None, Locked };

template <> struct EnumTraits<CursorLockMode> {
    static constexpr std::array names{std::string_view("None"), std::string_view("Locked")};
};

// The pointer cursor the game asks for. The window host applies it each frame (relative mouse
// mode, cursor shown or hidden); without a window it is kept for tests and tools to read.
class Cursor {
public:
    static CursorLockMode LockState();
    static void SetLockState(CursorLockMode mode);
    static bool Visible();
    static void SetVisible(bool visible);
};

} // namespace Platform
