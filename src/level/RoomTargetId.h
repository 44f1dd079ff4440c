#pragma once

#include <string>

namespace Platform {
class GameObject;
}

namespace Kestrel {

class LevelObjectControl;
class UIInteractionControl;

// The id a room component answers to on the level event bus.
class RoomTargetId {
public:
    // `explicitId` when not blank (as given: callers that trim pass it trimmed), else the
    // level object's id when it is not blank, else the interaction control's target id, else
    // the object's name. The result is one of these strings itself: every listening room
    // component asks on every tap, so nothing is copied.
    static const std::string& Resolve(const std::string& explicitId, const LevelObjectControl* levelObject,
                                      const UIInteractionControl* interactionControl,
                                      const Platform::GameObject& object);
};

} // namespace Kestrel
