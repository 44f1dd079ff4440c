#pragma once

#include <string>
#include <string_view>

namespace Kestrel {

// A bag slot as a room object sees it when the slot is dropped on it. The bag screen lives in
// the UI layer above; each of its slots implements this, so that the interaction control can
// route the dragged item without knowing the screen.
class BagItemSlot {
public:
    virtual ~BagItemSlot() = default;

    // The item shown in the slot; empty when none.
    virtual const std::string& ItemId() const = 0;
    virtual bool HasItem() const = 0;
    // Shows the item's use-success hint; called after the item was used on a target.
    virtual void ShowUseSuccessTip(std::string_view itemId) = 0;
};

} // namespace Kestrel
