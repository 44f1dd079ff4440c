#pragma once

#include "platform/runtime/EnumTraits.h"

namespace Kestrel::UI {

// How a lost game was lost: the result screen shows each loss with its own picture.
enum class UIFormEndGameLoss {
    TimeOut,
    WrongCode,
};

} // namespace Kestrel::UI

template <> struct Platform::EnumTraits<Kestrel::UI::UIFormEndGameLoss> {
    static constexpr std::array names{std::string_view("TimeOut"), std::string_view("WrongCode")};
};
