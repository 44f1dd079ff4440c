#include "level/RoomTargetId.h"

#include "level/LevelObjectControl.h"
#include "level/UIInteractionControl.h"
#include "platform/runtime/GameObject.h"
#include "util/UnicodeText.h"

namespace Kestrel {

const std::string& RoomTargetId::Resolve(const std::string& explicitId, const LevelObjectControl* levelObject,
                                         const UIInteractionControl* interactionControl,
                                         const Platform::GameObject& object) {
    if (!UnicodeText::IsBlank(explicitId))
        return explicitId;
    if (levelObject) {
        const std::string& id = levelObject->ObjectId();
        if (!UnicodeText::IsBlank(id))
            return id;
    }
    if (interactionControl)
        return interactionControl->TargetId();
    return object.Name();
}

} // namespace Kestrel
