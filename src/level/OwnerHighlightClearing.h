#pragma once

#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

namespace Kestrel {

class UIInteractionHighlight;

// Clears the highlight of a clicked object once a click behaviour on it has acted: at once,
// and again a frame later, which also removes a selection that other handlers of the same
// tap set after the first clearing. The owner stops it when it is disabled.
class OwnerHighlightClearing {
public:
    // The highlight on the owner's object when `ownerHighlight` is empty.
    static void Find(const Platform::Component& owner, Platform::Ref<UIInteractionHighlight>& ownerHighlight);

    void Clear(Platform::Component& owner, Platform::Ref<UIInteractionHighlight>& ownerHighlight);
    void Stop(Platform::Component& owner);

private:
    Platform::RoutineHandle pending;
};

} // namespace Kestrel
