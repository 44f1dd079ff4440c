#pragma once

#include "level/BagItemDropTarget.h"
#include "level/LevelObjectControl.h"
#include "level/UIInteraction.h"
#include "level/UIInteractionControl.h"
#include "platform/content/DesignerEvent.h"
#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "ui/UICSLayer.h"
#include "ui/UIFloatTFType.h"

#include <string>
#include <string_view>

namespace Kestrel {

// A room object that needs an item. The right bag item dropped on it (routed by its interaction
// control) is consumed, its use remembered for the level and published as UseItem; a wrong one
// shows a short tip.
class UIInteractionItemUseTarget : public Platform::Component, public BagItemDropTarget {
public:
    // Trimmed when used.
    std::string targetId;
    std::string requiredItemId;
    bool consumeItemOnSuccess = true;
    bool saveUseState = true;
    // Empty: the target id and the required item, see UseStateId.
    std::string useStateId;
    bool showFailTip = true;
    std::string failTipText{DefaultFailTipText};
    UI::UICSLayer tipLayer = UI::UICSLayer::LayerFloating;
    UI::Floating::UIFloatTFType tipPosition = UI::Floating::UIFloatTFType::Center;
    Platform::DesignerEvent onUseSuccess;
    Platform::DesignerEvent onUseFailed;
    // The ones on the same object when empty.
    Platform::Ref<LevelObjectControl> levelObject;
    Platform::Ref<UIInteractionControl> interactionControl;

    const std::string& RequiredItemId() const { return requiredItemId; }
    void SetRequiredItemId(std::string id) { requiredItemId = std::move(id); }
    // `useStateId` trimmed when not blank; else the trimmed target id and required item joined
    // by "|", either alone when the other is blank, or empty when both are.
    std::string UseStateId() const;
    void SetUseStateId(std::string id) { useStateId = std::move(id); }
    Platform::DesignerEvent& OnUseSuccess() { return onUseSuccess; }
    Platform::DesignerEvent& OnUseFailed() { return onUseFailed; }
    std::string ResolveTargetId() const;

    // Whether `itemId` is the required item (both trimmed, neither blank). The right item is
    // consumed, recorded, celebrated and published as UseItem (source and position from
    // `interaction`); a wrong one invokes onUseFailed and shows the fail tip.
    bool TryUseItem(std::string_view itemId, const UIInteraction& interaction) override;
    // The level remembers a use of this target (false when uses are not saved here).
    bool IsUseStateSaved() const;
    // `failTipText` when `showFailTip` is set.
    void ShowFailTip() const;
    // A text tip; nothing for a blank text or without a UI system.
    static void ShowFailTip(std::string_view text, UI::UICSLayer layer, UI::Floating::UIFloatTFType position);
    static void ShowDefaultFailTip();

    void Fields(Platform::FieldVisitor& v) {
        v.Field("targetId", targetId);
        v.Field("requiredItemId", requiredItemId);
        v.Field("consumeItemOnSuccess", consumeItemOnSuccess);
        v.Field("saveUseState", saveUseState);
        v.Field("useStateId", useStateId);
        v.Field("showFailTip", showFailTip);
        v.Field("failTipText", failTipText);
        v.Field("tipLayer", tipLayer);
        v.Field("tipPosition", tipPosition);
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
