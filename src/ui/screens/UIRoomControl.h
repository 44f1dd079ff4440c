#pragma once

#include "level/UIInteraction.h"
#include "platform/runtime/Component.h"

namespace Kestrel::UI {

// The room's own keys while a game runs in it: H opens the hint card, Space held shows the
// reveal of what is left. It also notes the room objects tapped, for the reveal.
class UIRoomControl : public Platform::Component {
protected:
    void OnDisable() override;
    void Update() override;
    // Its steps only react to keys, which come with frames of their own.
    Platform::FrameNeed FramesNeeded() const override { return Platform::FrameNeed::None; }

private:
    void OnInteraction(const UIInteraction& interaction);
};

} // namespace Kestrel::UI
