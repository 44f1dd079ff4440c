#include "level/UIInteractionGlobalBoolControl.h"

#include "data/GlobalBoolSystem.h"
#include "platform/runtime/Log.h"
#include "util/UnicodeText.h"

namespace Kestrel {

bool UIInteractionGlobalBoolControl::CurrentValue() const {
    return GlobalBoolSystem::Get(flagId, defaultValue);
}

void UIInteractionGlobalBoolControl::Execute() {
    if (UnicodeText::IsBlank(flagId)) {
        Platform::Log::Warning("UIInteractionGlobalBoolControl missing flagId.", this);
        return;
    }
    const bool value = mode == GlobalBoolClickMode::SetTrue    ? true
                       : mode == GlobalBoolClickMode::SetFalse ? false
                                                               : !CurrentValue();
    GlobalBoolSystem::Set(flagId, value, saveOnChange, true);
}

void UIInteractionGlobalBoolControl::OnPointerClick(Platform::PointerEventData&) {
    Execute();
    if (clearOwnerHighlightWhenClick)
        highlightClearing.Clear(*this, ownerHighlight);
}

} // namespace Kestrel
