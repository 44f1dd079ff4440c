#include "level/UIInteractionControl.h"

#include "level/BagItemDropTarget.h"
#include "level/LevelObjectControl.h"
#include "level/LevelSystem.h"
#include "level/LevelTips.h"
#include "level/UIInteractionHighlight.h"
#include "level/UIInteractionSelectGroup.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/ui/PointerEventData.h"
#include "util/UnicodeText.h"

namespace Kestrel {

const std::string& UIInteractionControl::TargetId() const {
    if (!UnicodeText::IsBlank(targetId))
        return targetId;
    if (const auto* levelObject = GetComponent<LevelObjectControl>())
        return levelObject->ObjectId();
    return gameObject()->Name();
}

const std::string& UIInteractionControl::PayloadId() const {
    return UnicodeText::IsBlank(payloadId) ? TargetId() : payloadId;
}

void UIInteractionControl::FindReferences() {
    if (!selectable)
        selectable = GetComponent<UIInteractionHighlight>();
    if (!selectionGroup)
        selectionGroup = gameObject()->GetComponentInParent<UIInteractionSelectGroup>();
}

void UIInteractionControl::Select() {
    FindReferences();
    UIInteractionHighlight* highlight = selectable.Get();
    if (!highlight)
        return;
    if (UIInteractionSelectGroup* group = selectionGroup.Get()) {
        group->Select(highlight);
        return;
    }
    highlight->SetSelected(true);
    Emit(InteractionType::Select, nullptr);
}

UIInteraction UIInteractionControl::EmitCustom(std::string_view customPayloadId) {
    return Emit(InteractionType::Custom, nullptr, {}, customPayloadId);
}

void UIInteractionControl::Configure(std::string id, std::string payload,
                                     UIInteractionHighlight* selectableComponent,
                                     UIInteractionSelectGroup* group, bool clickSelect, bool sendClick,
                                     bool sendDrag, bool sendDrop) {
    targetId = std::move(id);
    payloadId = std::move(payload);
    selectable = selectableComponent;
    selectionGroup = group;
    selectOnClick = clickSelect;
    emitClick = sendClick;
    emitDragEvents = sendDrag;
    emitDropEvents = sendDrop;
    FindReferences();
}

UIInteraction UIInteractionControl::Emit(InteractionType type, const Platform::PointerEventData* eventData,
                                         std::string_view sourceId, std::string_view overridePayloadId) {
    UIInteraction interaction(TargetId(), type, std::string(sourceId),
                              UnicodeText::IsBlank(overridePayloadId) ? PayloadId()
                                                                      : std::string(overridePayloadId),
                              eventData ? eventData->position : Platform::Vector2());
    if (!LevelSystem::IsInitialized())
        Platform::Log::Warning("UIInteractionControl 未找到 LevelSystem，无法发送交互事件。", this);
    else
        LevelSystem::Instance()->RaiseInteraction(interaction);
    return interaction;
}

void UIInteractionControl::OnPointerClick(Platform::PointerEventData& eventData) {
    if (selectOnClick)
        Select();
    if (emitClick)
        Emit(InteractionType::Click, &eventData);
}

void UIInteractionControl::EmitDrag(InteractionType type, const Platform::PointerEventData& eventData) {
    if (emitDragEvents)
        Emit(type, &eventData, TargetId(), PayloadId());
}

void UIInteractionControl::OnBeginDrag(Platform::PointerEventData& eventData) {
    EmitDrag(InteractionType::DragStart, eventData);
}

void UIInteractionControl::OnDrag(Platform::PointerEventData& eventData) {
    EmitDrag(InteractionType::Drag, eventData);
}

void UIInteractionControl::OnEndDrag(Platform::PointerEventData& eventData) {
    EmitDrag(InteractionType::DragEnd, eventData);
}

void UIInteractionControl::OnDrop(Platform::PointerEventData& eventData) {
    if (!emitDropEvents)
        return;
    Platform::GameObject* dragged = eventData.pointerDrag.Get();
    if (!dragged) {
        Emit(InteractionType::Drop, &eventData);
        return;
    }
    BagItemSlot* bagItem = dragged->GetComponentInParent<BagItemSlot>(Platform::IncludeInactive::Yes);
    const bool bagDrop = bagItem && bagItem->HasItem();
    std::string payload = bagDrop ? bagItem->ItemId() : std::string();
    const auto* source = dragged->GetComponent<UIInteractionControl>();
    if (const auto* slot = dynamic_cast<const Platform::Component*>(bagItem); !source && slot)
        source = slot->GetComponent<UIInteractionControl>();
    std::string sourceId;
    if (source) {
        sourceId = source->TargetId();
        if (UnicodeText::IsBlank(payload))
            payload = source->PayloadId();
    }
    const UIInteraction published = Emit(InteractionType::Drop, &eventData, sourceId, payload);
    if (bagDrop)
        RouteBagItemDrop(published, *bagItem);
}

void UIInteractionControl::RouteBagItemDrop(const UIInteraction& interaction, BagItemSlot& bagItem) {
    if (UnicodeText::IsBlank(interaction.PayloadId())) {
        LevelTips::ShowHint(BagItemDropTarget::DefaultFailTipText);
        return;
    }
    auto* target = gameObject()->GetComponentInParent<BagItemDropTarget>(Platform::IncludeInactive::Yes);
    if (!target) {
        LevelTips::ShowHint(BagItemDropTarget::DefaultFailTipText);
        return;
    }
    // Using the item may refresh or even close the bag; the hint names the dropped item.
    const Platform::Ref<Platform::Component> slot(dynamic_cast<Platform::Component*>(&bagItem));
    if (target->TryUseItem(interaction.PayloadId(), interaction) && slot && !slot->IsDestroyRequested())
        bagItem.ShowUseSuccessTip(interaction.PayloadId());
}

} // namespace Kestrel
