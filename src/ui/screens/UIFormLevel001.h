#pragma once

#include "data/DataItem.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Sprite.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"
#include "ui/screens/UIFormLevel.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrel::UI {

// The first room: complete once every listed object has been tapped (a puzzle-completed event
// with `puzzleId`), and pictures that change once an item is picked up or in the bag.
class UIFormLevel001 : public UIFormLevel {
public:
    // A room picture that shows another sprite once its item is acquired.
    struct ItemVisualSwap {
        std::shared_ptr<Data::DataItem> RequiredItem;
        Platform::Ref<Platform::Image> TargetImage;
        // None keeps the picture as it was.
        std::shared_ptr<Platform::Sprite> AcquiredSprite;

        // The resolved id of RequiredItem: its Name, else ID, else its asset's name; "" without one.
        std::string ItemId() const;
        // Whether the swap's item is `itemId` (trimmed); never for a blank item id.
        bool Matches(std::string_view itemId) const;
        void Apply(bool acquired);

        void Fields(Platform::FieldVisitor& v) {
            v.Field("RequiredItem", RequiredItem);
            v.Field("TargetImage", TargetImage);
            v.Field("AcquiredSprite", AcquiredSprite);
        }

    private:
        std::shared_ptr<Platform::Sprite> defaultSprite;
        bool defaultSpriteCached = false;
    };

    std::string puzzleId = "level_001";
    std::vector<std::string> requiredClickTargetIds;
    std::vector<ItemVisualSwap> itemVisualSwaps;

    std::set<std::string, std::less<>> clickedTargets;
    bool isCompleted = false;
    bool isListeningItemEvents = false;

    void Fields(Platform::FieldVisitor& v) {
        UIFormLevel::Fields(v);
        v.Field("puzzleId", puzzleId);
        v.Field("requiredClickTargetIds", requiredClickTargetIds);
        v.Field("itemVisualSwaps", itemVisualSwaps);
    }

protected:
    void OnLevelEntered() override;
    void OnLevelExited() override { ListenItemEvents(false); }
    void OnInteraction(const UIInteraction& interaction) override;
    bool IsComplete() const;
    void CompleteLevel();

private:
    void ListenItemEvents(bool state);
    void OnBagChanged(const std::string& itemId);
    void RefreshItemVisuals();
};

} // namespace Kestrel::UI
