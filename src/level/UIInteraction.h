#pragma once

#include "level/InteractionType.h"
#include "platform/math/Vector2.h"

#include <string>

namespace Kestrel {

// One thing the player did to a room object; passed and stored by copy.
class UIInteraction {
public:
    UIInteraction(std::string targetId, InteractionType type, std::string sourceId = {},
                  std::string payloadId = {}, Platform::Vector2 screenPosition = {})
        : targetId_(std::move(targetId)), sourceId_(std::move(sourceId)), payloadId_(std::move(payloadId)),
          type_(type), screenPosition_(screenPosition) {}

    const std::string& TargetId() const { return targetId_; }
    // The dragged object for drags and drops; empty when none.
    const std::string& SourceId() const { return sourceId_; }
    // The dropped or used item's id, the object's payload for clicks, the custom payload.
    const std::string& PayloadId() const { return payloadId_; }
    InteractionType Type() const { return type_; }
    // Screen pixels; (0, 0) without a pointer event.
    Platform::Vector2 ScreenPosition() const { return screenPosition_; }

private:
    std::string targetId_;
    std::string sourceId_;
    std::string payloadId_;
    InteractionType type_;
    Platform::Vector2 screenPosition_;
};

} // namespace Kestrel
