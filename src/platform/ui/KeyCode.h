#pragma once

#include <optional>
#include <string_view>

namespace Platform {

// Keys and mouse buttons in the numbering designer key bindings use.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    // Also the phone's back key.
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha9 = 57,
    A = 97,
    Z = 122,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Mouse0 = 323,
    Mouse1 = 324,
    Mouse2 = 325,
};

// A key by its name: "Escape" (or "Back"), "Return" (or "Enter"), "Space", "Backspace",
// "Tab", "Up", "Down", "Left", "Right", a letter "A".."Z" or a digit "0".."9".
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

} // namespace Platform
