#include "ui/interaction/UIInteractionItemUseTarget.h"

#include "level/BagSystem.h"
#include "level/LevelRecords.h"
#include "level/LevelSystem.h"
#include "level/RoomTargetId.h"
#include "ui/UISystem.h"
#include "ui/floating/UITipHint.h"
#include "ui/interaction/RoomTip.h"
#include "util/UnicodeText.h"

namespace Kestrel {

void UIInteractionItemUseTarget::FindReferences() {
    if (!levelObject)
        levelObject = GetComponent<LevelObjectControl>();
    if (!interactionControl)
        interactionControl = GetComponent<UIInteractionControl>();
}

std::string UIInteractionItemUseTarget::ResolveTargetId() const {
    return RoomTargetId::Resolve(UnicodeText::Trim(targetId), levelObject.Get(), interactionControl.Get(),
                                 *gameObject());
}

std::string UIInteractionItemUseTarget::UseStateId() const {
    if (!UnicodeText::IsBlank(useStateId))
        return UnicodeText::Trim(useStateId);
    const std::string target = UnicodeText::Trim(ResolveTargetId());
    const std::string item = UnicodeText::Trim(requiredItemId);
    if (target.empty() || item.empty())
        return target + item;
    return target + "|" + item;
}

bool UIInteractionItemUseTarget::TryUseItem(std::string_view itemId, const UIInteraction& interaction) {
    const bool correct = !UnicodeText::IsBlank(requiredItemId) && !UnicodeText::IsBlank(itemId) &&
                         UnicodeText::Trim(requiredItemId) == UnicodeText::Trim(itemId);
    if (!correct) {
        onUseFailed.Invoke();
        ShowFailTip();
        return false;
    }
    if (consumeItemOnSuccess)
        BagSystem::RemoveItem(itemId, true);
    if (saveUseState)
        LevelRecords::SetItemUseState(UseStateId(), true);
    onUseSuccess.Invoke();
    if (LevelSystem::IsInitialized())
        LevelSystem::Instance()->RaiseInteraction(UIInteraction(ResolveTargetId(), InteractionType::UseItem,
                                                                interaction.SourceId(), std::string(itemId),
                                                                interaction.ScreenPosition()));
    return true;
}

bool UIInteractionItemUseTarget::IsUseStateSaved() const {
    return saveUseState && LevelRecords::IsItemUseState(UseStateId());
}

void UIInteractionItemUseTarget::ShowFailTip() const {
    if (showFailTip)
        ShowFailTip(failTipText, tipLayer, tipPosition);
}

void UIInteractionItemUseTarget::ShowFailTip(std::string_view text, UI::UICSLayer layer,
                                             UI::Floating::UIFloatTFType position) {
    if (UnicodeText::IsBlank(text) || !UI::UISystem::IsInitialized())
        return;
    if (UI::Floating::UITipHint* tip = RoomTip::FetchHint(layer))
        tip->Init(text, position);
}

void UIInteractionItemUseTarget::ShowDefaultFailTip() {
    ShowFailTip(DefaultFailTipText, UI::UICSLayer::LayerFloating, UI::Floating::UIFloatTFType::Center);
}

} // namespace Kestrel
