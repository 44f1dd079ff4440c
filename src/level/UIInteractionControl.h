#pragma once

#include "level/BagItemSlot.h"
#include "level/InteractionType.h"
#include "level/UIInteraction.h"
#include "level/UIInteractionHighlight.h"
#include "level/UIInteractionSelectGroup.h"
#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/PointerHandlers.h"

#include <string>
#include <string_view>

namespace Kestrel {

// Turns the pointer events on a room object (click, drag, drop) into interaction records
// published through the level system.
class UIInteractionControl : public Platform::Component,
                             public Platform::IPointerClickHandler,
                             public Platform::IBeginDragHandler,
                             public Platform::IDragHandler,
                             public Platform::IEndDragHandler,
                             public Platform::IDropHandler {
public:
    std::string targetId;
    std::string payloadId;
    // The highlight on the same object when empty.
    Platform::Ref<UIInteractionHighlight> selectable;
    // The object's or its nearest parent's group when empty.
    Platform::Ref<UIInteractionSelectGroup> selectionGroup;
    bool selectOnClick = false;
    bool emitClick = true;
    bool emitDragEvents = false;
    bool emitDropEvents = true;

    // `targetId` when not blank, else the object's level id, else the object's name.
    const std::string& TargetId() const;
    // `payloadId` when not blank, else TargetId.
    const std::string& PayloadId() const;

    // Selects through the group when there is one; a lone highlight is selected and Select
    // published here, and is never deselected by this control.
    void Select();
    // A blank payload falls back to PayloadId.
    UIInteraction EmitCustom(std::string_view customPayloadId);
    // For objects built at run time (the bag slots); references left empty are then found.
    void Configure(std::string id, std::string payload, UIInteractionHighlight* selectableComponent,
                   UIInteractionSelectGroup* group, bool clickSelect, bool sendClick, bool sendDrag,
                   bool sendDrop);
    // The record with this object as target (payload: `overridePayloadId` when not blank, else
    // PayloadId), published when a level system exists; returned in both cases.
    UIInteraction Emit(InteractionType type, const Platform::PointerEventData* eventData,
                       std::string_view sourceId = {}, std::string_view overridePayloadId = {});
    // Hands a bag item dropped here (the published Drop) to the item-use target on this object
    // or its nearest parent; without an item or a target, the default fail tip.
    void RouteBagItemDrop(const UIInteraction& interaction, BagItemSlot& bagItem);

    void Fields(Platform::FieldVisitor& v) {
        v.Field("targetId", targetId);
        v.Field("payloadId", payloadId);
        v.Field("selectable", selectable);
        v.Field("selectionGroup", selectionGroup);
        v.Field("selectOnClick", selectOnClick);
        v.Field("emitClick", emitClick);
        v.Field("emitDragEvents", emitDragEvents);
        v.Field("emitDropEvents", emitDropEvents);
    }

protected:
    void Awake() override { FindReferences(); }
    void OnPointerClick(Platform::PointerEventData& eventData) override;
    void OnBeginDrag(Platform::PointerEventData& eventData) override;
    void OnDrag(Platform::PointerEventData& eventData) override;
    void OnEndDrag(Platform::PointerEventData& eventData) override;
    void OnDrop(Platform::PointerEventData& eventData) override;

private:
    void FindReferences();
    void EmitDrag(InteractionType type, const Platform::PointerEventData& eventData);
};

} // namespace Kestrel
