#pragma once

#include "ui/UICSLayer.h"

namespace Kestrel::UI::Floating {
class UITipHint;
}

namespace Kestrel {

// The text tips that room objects show.
class RoomTip {
public:
    // A text tip from the pool over `layer`, not yet initialised; nullptr without a layer canvas
    // or when the "UI/Tip/UITip" template carries no UITipHint (what it gave goes straight back).
    static UI::Floating::UITipHint* FetchHint(UI::UICSLayer layer);
};

} // namespace Kestrel
