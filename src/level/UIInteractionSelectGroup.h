#pragma once

#include "level/InteractionType.h"
#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

#include <string>
#include <vector>

namespace Kestrel {

class UIInteractionHighlight;

// Sits on a common parent and keeps at most one of its highlights selected, reporting each
// change as a Select or Deselect interaction of the member's SelectableId.
class UIInteractionSelectGroup : public Platform::Component {
public:
    // Selecting the selected member again deselects it.
    bool allowDeselectSelected = true;
    bool emitSelectionEvents = true;

    UIInteractionHighlight* Current() const { return current.Get(); }
    // The SelectableId of Current; empty when none.
    std::string CurrentId() const;

    // Ignores a missing or known member; a selected newcomer becomes Current when there is none.
    void Register(UIInteractionHighlight* selectable);
    // Removing Current deselects it.
    void Unregister(UIInteractionHighlight* selectable);
    // A missing selectable clears the group.
    void Select(UIInteractionHighlight* selectable);
    void Clear();

    void Fields(Platform::FieldVisitor& v) {
        v.Field("allowDeselectSelected", allowDeselectSelected);
        v.Field("emitSelectionEvents", emitSelectionEvents);
    }

private:
    void Deselect(UIInteractionHighlight* selectable);
    void Publish(const std::string& targetId, InteractionType type) const;

    std::vector<Platform::Ref<UIInteractionHighlight>> items;
    Platform::Ref<UIInteractionHighlight> current;
};

} // namespace Kestrel
