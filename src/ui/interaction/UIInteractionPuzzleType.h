#pragma once

#include "platform/runtime/EnumTraits.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Kestrel {

// Which close-up puzzle screen a room object opens.
enum class UIInteractionPuzzleType : std::int32_t {
    None = 0,
    PasswordDoor = 1,
    Windows = 2,
    Floor = 3,
    Desk = 4,
    Bed = 5,
};

// The class name of the screen of `type`, which names its template under "UI/Puzzle/"; empty
// for None and for values outside the enumeration.
constexpr std::string_view PuzzleScreenName(UIInteractionPuzzleType type) {
    switch (type) {
    case UIInteractionPuzzleType::PasswordDoor:
        return "UIFormPuzzlePasswordDoor";
    case UIInteractionPuzzleType::Windows:
        return "UIFormPuzzleWindows";
    case UIInteractionPuzzleType::Floor:
        return "UIFormPuzzleFloor";
    case UIInteractionPuzzleType::Desk:
        return "UIFormPuzzleDesk";
    case UIInteractionPuzzleType::Bed:
        return "UIFormPuzzleBed";
    case UIInteractionPuzzleType::None:
        break;
    }
    return {};
}

} // namespace Kestrel

template <> struct Platform::EnumTraits<Kestrel::UIInteractionPuzzleType> {
    static constexpr std::array names{std::string_view("None"),    std::string_view("PasswordDoor"),
                                      std::string_view("Windows"), std::string_view("Floor"),
                                      std::string_view("Desk"),    std::string_view("Bed")};
};
