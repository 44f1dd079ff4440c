#include "level/UIInteractionSelectGroup.h"

#include "level/LevelSystem.h"
#include "level/UIInteractionHighlight.h"

#include <algorithm>

namespace Kestrel {

std::string UIInteractionSelectGroup::CurrentId() const {
    const UIInteractionHighlight* selected = current.Get();
    return selected ? selected->SelectableId() : std::string();
}

void UIInteractionSelectGroup::Register(UIInteractionHighlight* selectable) {
    if (!selectable || std::find(items.begin(), items.end(), selectable) != items.end())
        return;
    items.emplace_back(selectable);
    if (selectable->IsSelected() && !current)
        current = selectable;
}

void UIInteractionSelectGroup::Unregister(UIInteractionHighlight* selectable) {
    if (!selectable)
        return;
    std::erase_if(items, [selectable](const Platform::Ref<UIInteractionHighlight>& item) {
        return !item || item.Get() == selectable;
    });
    if (current.Get() == selectable) {
        current.Reset();
        Deselect(selectable);
    }
}

void UIInteractionSelectGroup::Select(UIInteractionHighlight* selectable) {
    if (!selectable) {
        Clear();
        return;
    }
    Register(selectable);
    if (current.Get() == selectable) {
        if (allowDeselectSelected)
            Clear();
        return;
    }
    if (UIInteractionHighlight* previous = current.Get())
        Deselect(previous);
    current = selectable;
    selectable->SetSelected(true);
    Publish(selectable->SelectableId(), InteractionType::Select);
}

void UIInteractionSelectGroup::Clear() {
    UIInteractionHighlight* selected = current.Get();
    if (!selected)
        return;
    current.Reset();
    Deselect(selected);
}

void UIInteractionSelectGroup::Deselect(UIInteractionHighlight* selectable) {
    selectable->SetSelected(false);
    Publish(selectable->SelectableId(), InteractionType::Deselect);
}

void UIInteractionSelectGroup::Publish(const std::string& targetId, InteractionType type) const {
    if (!emitSelectionEvents || !LevelSystem::IsInitialized())
        return;
    LevelSystem::Instance()->RaiseInteraction(UIInteraction(targetId, type));
}

} // namespace Kestrel
