#include "ui/screens/UIFormLevel001.h"

#include "level/BagSystem.h"
#include "level/LevelSystem.h"
#include "util/UnicodeText.h"

#include <algorithm>

namespace Kestrel::UI {

std::string UIFormLevel001::ItemVisualSwap::ItemId() const {
    return BagSystem::ItemIdOf(RequiredItem.get());
}

bool UIFormLevel001::ItemVisualSwap::Matches(std::string_view itemId) const {
    const std::string id = ItemId();
    return !UnicodeText::IsBlank(id) && id == UnicodeText::Trim(itemId);
}

void UIFormLevel001::ItemVisualSwap::Apply(bool acquired) {
    Platform::Image* image = TargetImage.Get();
    if (!image)
        return;
    if (!defaultSpriteCached) {
        defaultSprite = image->sprite;
        defaultSpriteCached = true;
    }
    image->sprite = acquired && AcquiredSprite ? AcquiredSprite : defaultSprite;
}

void UIFormLevel001::OnLevelEntered() {
    clickedTargets.clear();
    isCompleted = false;
    ListenItemEvents(true);
    RefreshItemVisuals();
}

void UIFormLevel001::OnInteraction(const UIInteraction& interaction) {
    if (interaction.Type() != InteractionType::Click)
        return;
    if (!UnicodeText::IsBlank(interaction.TargetId()))
        clickedTargets.insert(interaction.TargetId());
    if (!isCompleted && IsComplete())
        CompleteLevel();
}

bool UIFormLevel001::IsComplete() const {
    if (requiredClickTargetIds.empty())
        return false;
    return std::all_of(
        requiredClickTargetIds.begin(), requiredClickTargetIds.end(),
        [this](const std::string& id) { return UnicodeText::IsBlank(id) || clickedTargets.contains(id); });
}

void UIFormLevel001::CompleteLevel() {
    isCompleted = true;
    if (LevelSystem* level = LevelSystem::Instance())
        level->Events().RaisePuzzleCompleted(puzzleId);
}

void UIFormLevel001::ListenItemEvents(bool state) {
    LevelSystem* level = LevelSystem::Instance();
    if (!level) {
        isListeningItemEvents = false;
        return;
    }
    LevelEventBus& bus = level->Events();
    if (state && !isListeningItemEvents) {
        bus.ItemAdded.Add(this, &UIFormLevel001::OnBagChanged);
        bus.ItemRemoved.Add(this, &UIFormLevel001::OnBagChanged);
        isListeningItemEvents = true;
    } else if (!state && isListeningItemEvents) {
        bus.ItemAdded.Remove(this, &UIFormLevel001::OnBagChanged);
        bus.ItemRemoved.Remove(this, &UIFormLevel001::OnBagChanged);
        isListeningItemEvents = false;
    }
}

void UIFormLevel001::OnBagChanged(const std::string& itemId) {
    if (std::any_of(itemVisualSwaps.begin(), itemVisualSwaps.end(),
                    [&](const ItemVisualSwap& swap) { return swap.Matches(itemId); }))
        RefreshItemVisuals();
}

void UIFormLevel001::RefreshItemVisuals() {
    const LevelSystem* level = LevelSystem::Instance();
    for (ItemVisualSwap& swap : itemVisualSwaps) {
        const std::string id = swap.ItemId();
        const bool acquired =
            !UnicodeText::IsBlank(id) && ((level && level->IsItemPicked(id)) || BagSystem::Contains(id));
        swap.Apply(acquired);
    }
}

} // namespace Kestrel::UI
