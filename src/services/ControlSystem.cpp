#include "services/ControlSystem.h"

#include "platform/runtime/EnumTraits.h"
#include "services/TimeSystem.h"

namespace Kestrel::Control {

ControlSystem* ControlSystem::Ready() {
    ControlSystem* self = Instance();
    return self && !self->ControlDict.empty() ? self : nullptr;
}

bool ControlSystem::Add(ControlSType type, float timer) {
    ControlSystem* self = Ready();
    if (!self)
        return false;
    self->ControlDict[type].Set(timer);
    Set(type, true);
    return true;
}

void ControlSystem::Set(ControlSType type, bool val) {
    if (ControlSystem* self = Ready())
        self->ControlValueDict[type] = val;
}

bool ControlSystem::Get(ControlSType type) {
    ControlSystem* self = Ready();
    if (!self)
        return false;
    const bool open = TimeSystem::Times() < self->ControlDict[type].TimeEnd();
    self->ControlValueDict[type] = open;
    return open;
}

void ControlSystem::Init() {
    Singleton::Init();
    ControlDict.clear();
    ControlValueDict.clear();
    const auto& names = Platform::EnumTraits<ControlSType>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto type = static_cast<ControlSType>(i);
        ControlDict.emplace(type, ControlSystemData());
        ControlValueDict[type] = false;
    }
}

} // namespace Kestrel::Control
