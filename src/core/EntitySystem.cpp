#include "core/EntitySystem.h"

#include "core/PoolSystem.h"

namespace Kestrel {

void EntitySystem::PushObj(std::string_view path, Platform::GameObject* obj) {
    if (PoolSystem* pool = PoolSystem::Instance())
        pool->PushObj(path, obj);
}

void EntitySystem::DestroyObj(Platform::GameObject* entity) {
    Platform::Object::Destroy(entity);
}

Platform::GameObject* EntitySystem::EntityTF() {
    if (!entityTF)
        entityTF = Platform::GameObject::Create("entityTF");
    return entityTF.Get();
}

} // namespace Kestrel
