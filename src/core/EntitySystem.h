#pragma once

#include "core/Singleton.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"

#include <string_view>

namespace Kestrel {

// A companion of the pool for entities; not among the systems the root brings up.
class EntitySystem : public Singleton<EntitySystem> {
public:
    Platform::Ref<Platform::GameObject> entityTF;

    static void PushObj(std::string_view path, Platform::GameObject* obj);
    static void DestroyObj(Platform::GameObject* entity);
    // The holder object, made on first use.
    Platform::GameObject* EntityTF();
};

} // namespace Kestrel
