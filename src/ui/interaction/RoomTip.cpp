#include "ui/interaction/RoomTip.h"

#include "ui/UISystem.h"
#include "ui/floating/UITipHint.h"

namespace Kestrel {

UI::Floating::UITipHint* RoomTip::FetchHint(UI::UICSLayer layer) {
    UI::Floating::UITip* tip = UI::UISystem::GetUITip<UI::Floating::UITip>(layer);
    if (!tip)
        return nullptr;
    if (auto* hint = dynamic_cast<UI::Floating::UITipHint*>(tip))
        return hint;
    tip->Push();
    return nullptr;
}

} // namespace Kestrel
