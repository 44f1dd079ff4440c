#include "core/DelayPush.h"

#include "core/PoolSystem.h"
#include "platform/runtime/Log.h"

namespace Kestrel {

void DelayPush::Start() {
    StartRoutine(PushLater());
}

Platform::Routine DelayPush::PushLater() {
    co_await Platform::Seconds{time};
    if (PoolSystem* pool = PoolSystem::Instance())
        pool->PushObj(path, gameObject());
    else
        Platform::Log::Warning("DelayPush: no pool system", this);
}

} // namespace Kestrel
