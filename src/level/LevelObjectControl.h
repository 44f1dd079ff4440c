#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Component.h"

#include <string>

namespace Kestrel {

// Gives a room object its id in the level's registry while it is enabled.
class LevelObjectControl : public Platform::Component {
public:
    std::string objectId;

    // `objectId` when not blank (not trimmed), else the object's name.
    const std::string& ObjectId() const;
    void SetObjectId(std::string id) { objectId = std::move(id); }

    void Fields(Platform::FieldVisitor& v) { v.Field("objectId", objectId); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Kestrel
