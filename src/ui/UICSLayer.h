#pragma once

#include "platform/runtime/EnumTraits.h"

namespace Kestrel::UI {

// The UI layers, in drawing order of their roots. The four game layers (FloatingBefore,
// PlayerBefore, Player, PlayerEnd) stay hidden until a game runs; the other three always show.
enum class UICSLayer {
    LayerNone,
    LayerFloatingBefore,
    LayerPlayerBefore,
    LayerPlayer,
    LayerFloating,
    LayerPlayerEnd,
    LayerCursor,
};

} // namespace Kestrel::UI

template <> struct Platform::EnumTraits<Kestrel::UI::UICSLayer> {
    static constexpr std::array names{
        std::string_view("LayerNone"),         std::string_view("LayerFloatingBefore"),
        std::string_view("LayerPlayerBefore"), std::string_view("LayerPlayer"),
        std::string_view("LayerFloating"),     std::string_view("LayerPlayerEnd"),
        std::string_view("LayerCursor"),
    };
};
