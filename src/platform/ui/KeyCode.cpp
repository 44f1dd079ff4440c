#include "platform/ui/KeyCode.h"

#include <array>
#include <utility>

namespace Platform {

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, KeyCode>, 11> named{{
        {"Escape", KeyCode::Escape},
        {"Back", KeyCode::Escape},
        {"Return", KeyCode::Return},
        {"Enter", KeyCode::Return},
        {"Space", KeyCode::Space},
        {"Backspace", KeyCode::Backspace},
        {"Tab", KeyCode::Tab},
        {"Up", KeyCode::UpArrow},
        {"Down", KeyCode::DownArrow},
        {"Left", KeyCode::LeftArrow},
        {"Right", KeyCode::RightArrow},
    }};
    for (const auto& [text, code] : named)
        if (text == name)
            return code;
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'A' && c <= 'Z')
            return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
        if (c >= 'a' && c <= 'z')
            return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
        if (c >= '0' && c <= '9')
            return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
    }
    return std::nullopt;
}

} // namespace Platform
