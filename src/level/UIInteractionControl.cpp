#include "level/UIInteractionControl.h"

#include "level/LevelObjectControl.h"
#include "level/LevelSystem.h"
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
    const Platform::GameObject* dragged = eventData.pointerDrag.Get();
    const auto* source = dragged ? dragged->GetComponent<UIInteractionControl>() : nullptr;
    Emit(InteractionType::Drop, &eventData, source ? source->TargetId() : std::string(),
         source ? source->PayloadId() : std::string());
}

} // namespace Kestrel
