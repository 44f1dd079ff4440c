#include "level/OwnerHighlightClearing.h"

#include "level/UIInteractionHighlight.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"

namespace Kestrel {
namespace {

Platform::Routine ClearNextFrame(Platform::Ref<UIInteractionHighlight> highlight) {
    co_await Platform::NextFrame{};
    if (highlight)
        highlight->ClearInteractionVisual();
}

} // namespace

void OwnerHighlightClearing::Find(const Platform::Component& owner,
                                  Platform::Ref<UIInteractionHighlight>& ownerHighlight) {
    if (!ownerHighlight)
        ownerHighlight = owner.GetComponent<UIInteractionHighlight>();
}

void OwnerHighlightClearing::Clear(Platform::Component& owner,
                                   Platform::Ref<UIInteractionHighlight>& ownerHighlight) {
    Find(owner, ownerHighlight);
    if (UIInteractionHighlight* highlight = ownerHighlight.Get())
        highlight->ClearInteractionVisual();
    Stop(owner);
    if (owner.IsActiveAndEnabled())
        pending = owner.StartRoutine(ClearNextFrame(ownerHighlight));
}

void OwnerHighlightClearing::Stop(Platform::Component& owner) {
    owner.StopRoutine(pending);
}

} // namespace Kestrel
