#pragma once

#include "platform/render/DrawList.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIDrawListBuilder.h"

namespace Platform {

// The UI side of a host: the event system fed by the host's input, and the draw list
// built each frame for the host's renderer.
class UIHost {
public:
    EventSystem& Events() { return events_; }
    // The draw list of the last rendered frame.
    const DrawList& LastDrawList() const { return drawList_; }

    // The runtime's input phase.
    void ProcessInput() { events_.Process(); }
    // The runtime's render phase.
    void BuildDrawList() { builder_.Build(drawList_); }

private:
    EventSystem events_;
    UIDrawListBuilder builder_;
    DrawList drawList_;
};

} // namespace Platform
