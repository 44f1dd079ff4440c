#include "level/UIInteractionItemUseTarget.h"

#include "level/BagSystem.h"
#include "level/LevelSystem.h"
#include "level/LevelTips.h"
#include "platform/runtime/GameObject.h"
#include "util/UnicodeText.h"

namespace Kestrel {

void UIInteractionItemUseTarget::FindReferences() {
    if (!levelObject)
        levelObject = GetComponent<LevelObjectControl>();
    if (!interactionControl)
        interactionControl = GetComponent<UIInteractionControl>();
}

std::string UIInteractionItemUseTarget::ResolveTargetId() const {
    if (!UnicodeText::IsBlank(targetId))
        return UnicodeText::Trim(targetId);
    if (const LevelObjectControl* level = levelObject.Get()) {
        if (std::string id = level->ObjectId(); !UnicodeText::IsBlank(id))
            return id;
    }
    if (const UIInteractionControl* control = interactionControl.Get())
        return control->TargetId();
    return gameObject()->Name();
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
    onUseSuccess.Invoke();
    if (LevelSystem* level = LevelSystem::Instance())
        level->RaiseInteraction(UIInteraction(ResolveTargetId(), InteractionType::UseItem,
                                              interaction.SourceId(), std::string(itemId),
                                              interaction.ScreenPosition()));
    return true;
}

void UIInteractionItemUseTarget::ShowFailTip() const {
    if (showFailTip)
        ShowFailTip(failTipText);
}

void UIInteractionItemUseTarget::ShowFailTip(std::string_view text) {
    if (!UnicodeText::IsBlank(text))
        LevelTips::ShowHint(text);
}

} // namespace Kestrel
