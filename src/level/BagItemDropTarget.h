#pragma once

#include "level/UIInteraction.h"

#include <string_view>

namespace Kestrel {

// What a room object does with a bag item dropped on it. The item-use target lives in the UI
// layer above (it shows tips); it implements this, so that the interaction control can hand it
// a dropped item without knowing it.
class BagItemDropTarget {
public:
    static constexpr std::string_view DefaultFailTipText = "似乎没有什么作用。";

    virtual ~BagItemDropTarget() = default;

    // Whether `itemId` was the item that works here.
    virtual bool TryUseItem(std::string_view itemId, const UIInteraction& interaction) = 0;
};

} // namespace Kestrel
