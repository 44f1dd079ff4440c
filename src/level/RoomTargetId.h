#pragma once

#include <string>
#include <string_view>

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
    // the object's name.
    static std::string Resolve(std::string_view explicitId, const LevelObjectControl* levelObject,
                               const UIInteractionControl* interactionControl,
                               const Platform::GameObject& object);
};

} // namespace Kestrel
