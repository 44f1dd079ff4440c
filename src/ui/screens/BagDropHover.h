#pragma once

#include "platform/math/Vector2.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"

namespace Kestrel::UI {

// Shows, while a bag item is dragged, the object under the finger that takes it: the outline of
// its highlight, or a frame over a target without one (a drawer), its rings twice as wide under
// high contrast. One per dragging slot.
class BagDropHover {
public:
    static constexpr const char* FrameName = "BagDropFrame";
    static constexpr const char* FrameSprite = "焦点框";

    // Moves the mark to the target under `screen`, or takes it away when there is none.
    void Follow(Platform::Vector2 screen);
    // Takes the mark away; whether the finger was over a target.
    bool End();
    // The item-use target under a screen point (its object), the first from the top that takes drops.
    static Platform::GameObject* TargetAt(Platform::Vector2 screen);

private:
    static void Mark(Platform::GameObject* target, bool shown);

    Platform::Ref<Platform::GameObject> target_;
};

} // namespace Kestrel::UI
