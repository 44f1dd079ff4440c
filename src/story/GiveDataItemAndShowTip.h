#pragma once

#include "data/DataItem.h"
#include "platform/behavior/ActionNode.h"
#include "platform/behavior/Shared.h"
#include "ui/UICSLayer.h"
#include "ui/UIFloatTFType.h"

#include <memory>
#include <string>

namespace Kestrel::BehaviorTree {

// Hands the player an item: puts it into the bag (saved) and shows its image tip; done in one tick.
class GiveDataItemAndShowTip final : public Platform::BehaviorTree::ActionNode {
public:
    std::shared_ptr<Data::DataItem> itemData;
    // Used when itemData is none.
    Platform::BehaviorTree::Shared<std::string> itemId{std::string()};
    Platform::BehaviorTree::Shared<bool> failWhenItemMissing{true};
    // The bag is full, or the item has a blank id.
    Platform::BehaviorTree::Shared<bool> failWhenAddFailed{true};
    Platform::BehaviorTree::Shared<bool> showTip{true};
    Platform::BehaviorTree::Shared<bool> failWhenTipUnavailable{false};
    // Seconds of game time before the tip closes itself; 0 or less keeps it open.
    Platform::BehaviorTree::Shared<float> autoCloseSeconds{0.0f};
    UI::UICSLayer tipLayer = UI::UICSLayer::LayerFloating;
    UI::Floating::UIFloatTFType tipPosition = UI::Floating::UIFloatTFType::Center;

    void Fields(Platform::FieldVisitor& v) override;

    // The item's name, then its description on a line of its own when it has one.
    static std::string TipText(const Data::DataItem& item);

protected:
    Platform::BehaviorTree::Status OnUpdate() override;

private:
    // False when there is no UI system or no image tip on tipLayer.
    bool ShowTip(const Data::DataItem& item) const;
};

} // namespace Kestrel::BehaviorTree
