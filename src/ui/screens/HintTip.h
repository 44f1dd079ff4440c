#pragma once

#include "ui/UICSLayer.h"
#include "ui/UIFloatTFType.h"

#include <string_view>

namespace Kestrel::UI {

// Shows `text` in a text tip (the template "UI/Tip/UITip", whose root carries a UITipHint) on
// `layer`; false, with nothing shown, before the UI system is up or without such a tip.
bool ShowHintTip(std::string_view text, UICSLayer layer, Floating::UIFloatTFType position);

} // namespace Kestrel::UI
