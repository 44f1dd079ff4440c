#include "platform/runtime/Component.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Runtime.h"

#include <limits>

namespace Platform {

namespace {
const std::string detachedName;
}

Component::~Component() = default;

const std::string& Component::Name() const {
    return gameObject_ ? gameObject_->Name() : detachedName;
}

FrameNeed Component::FramesNeeded() const {
    if (!(emptySteps_ & emptyUpdate) || !(emptySteps_ & emptyLateUpdate))
        return FrameNeed::EveryFrame;
    return emptySteps_ & emptyFixedUpdate ? FrameNeed::None : FrameNeed::FixedSteps;
}

double Component::SecondsUntilDue() const {
    return FramesNeeded() == FrameNeed::None ? std::numeric_limits<double>::infinity() : 0;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (!gameObject_ || !gameObject_->ActiveInHierarchy())
        return;
    if (enabled)
        Runtime::Current().EnableComponent(this);
    else
        Runtime::Current().DisableComponent(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Runtime::Current().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    Runtime::Current().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    Runtime::Current().Routines().StopOwnedBy(this);
}

} // namespace Platform
