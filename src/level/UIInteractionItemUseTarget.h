#pragma once

#include "level/LevelObjectControl.h"
#include "level/UIInteraction.h"
#include "level/UIInteractionControl.h"
#include "platform/content/DesignerEvent.h"
#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

#include <string>
#include <string_view>

namespace Kestrel {

// A room object that needs an item: the right bag item dropped on it is consumed, the success
// event runs and a UseItem interaction is published; a wrong one shows a short fail tip.
class UIInteractionItemUseTarget : public Platform::Component {
public:
    static constexpr std::string_view DefaultFailTipText = "似乎没有什么作用";

    // Trimmed when used.
    std::string targetId;
    std::string requiredItemId;
    bool consumeItemOnSuccess = true;
    bool showFailTip = true;
    std::string failTipText = std::string(DefaultFailTipText);
    Platform::DesignerEvent onUseSuccess;
    Platform::DesignerEvent onUseFailed;
    // The components on the same object when empty.
    Platform::Ref<LevelObjectControl> levelObject;
    Platform::Ref<UIInteractionControl> interactionControl;

    const std::string& RequiredItemId() const { return requiredItemId; }
    void SetRequiredItemId(std::string id) { requiredItemId = std::move(id); }

    // `targetId` trimmed when not blank, else the level id, else the control's target id,
    // else the object's name.
    std::string ResolveTargetId() const;
    // Whether `itemId` is the required item; the answer of a drop routed from the bag.
    bool TryUseItem(std::string_view itemId, const UIInteraction& interaction);
    void ShowFailTip() const;
    // A text tip over the room; nothing for a blank text.
    static void ShowFailTip(std::string_view text);
    static void ShowDefaultFailTip() { ShowFailTip(DefaultFailTipText); }

    void Fields(Platform::FieldVisitor& v) {
        v.Field("targetId", targetId);
        v.Field("requiredItemId", requiredItemId);
        v.Field("consumeItemOnSuccess", consumeItemOnSuccess);
        v.Field("showFailTip", showFailTip);
        v.Field("failTipText", failTipText);
        v.Field("onUseSuccess", onUseSuccess);
        v.Field("onUseFailed", onUseFailed);
        v.Field("levelObject", levelObject);
        v.Field("interactionControl", interactionControl);
    }

protected:
    void Awake() override { FindReferences(); }

private:
    void FindReferences();
};

} // namespace Kestrel
