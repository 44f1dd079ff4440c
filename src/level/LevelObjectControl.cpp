#include "level/LevelObjectControl.h"

#include "level/LevelSystem.h"
#include "platform/runtime/GameObject.h"
#include "util/UnicodeText.h"

namespace Kestrel {

const std::string& LevelObjectControl::ObjectId() const {
    return UnicodeText::IsBlank(objectId) ? gameObject()->Name() : objectId;
}

void LevelObjectControl::OnEnable() {
    LevelSystem::Register(this);
}

void LevelObjectControl::OnDisable() {
    LevelSystem::Unregister(this);
}

} // namespace Kestrel
