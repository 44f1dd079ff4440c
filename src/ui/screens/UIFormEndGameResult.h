#pragma once

#include "platform/runtime/EnumTraits.h"

namespace Kestrel::UI {

// Which content the result screen shows.
enum class UIFormEndGameResult {
    Failure,
    Victory,
};

} // namespace Kestrel::UI

template <> struct Platform::EnumTraits<Kestrel::UI::UIFormEndGameResult> {
    static constexpr std::array names{std::string_view("Failure"), std::string_view("Victory")};
};
