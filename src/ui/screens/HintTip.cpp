#include "ui/screens/HintTip.h"

#include "platform/runtime/Log.h"
#include "ui/UISystem.h"
#include "ui/floating/UITipHint.h"

namespace Kestrel::UI {

bool ShowHintTip(std::string_view text, UICSLayer layer, Floating::UIFloatTFType position) {
    if (!UISystem::IsInitialized())
        return false;
    Floating::UITip* tip = UISystem::GetUITip<Floating::UITip>(layer);
    auto* hint = dynamic_cast<Floating::UITipHint*>(tip);
    if (!hint) {
        if (tip) {
            Platform::Log::Warning("the root of UI/Tip/UITip has no UITipHint, so the tip is not shown", tip);
            tip->Push();
        }
        return false;
    }
    hint->Init(text, position);
    return true;
}

} // namespace Kestrel::UI
