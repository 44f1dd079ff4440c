#include "core/PoolSystem.h"

#include "core/ResourceSystem.h"
#include "platform/runtime/Log.h"

namespace Kestrel {

Platform::GameObject* PoolSystem::GetObj(std::string_view path) {
    if (auto pool = poolDict.find(path); pool != poolDict.end() && pool->second.HasIdle())
        return pool->second.GetObj();
    return ResourceSystem::Load<Platform::GameObject>(path);
}

Platform::GameObject* PoolSystem::Get(std::string_view path) {
    PoolSystem* self = Instance();
    return self ? self->GetObj(path) : nullptr;
}

void PoolSystem::GetObjAsyn(std::string_view path, std::function<void(Platform::GameObject*)> action) {
    if (auto pool = poolDict.find(path); pool != poolDict.end() && pool->second.HasIdle()) {
        action(pool->second.GetObj());
        return;
    }
    ResourceSystem::LoadAsyn<Platform::GameObject>(
        path, [name = std::string(path), action = std::move(action)](Platform::GameObject* obj) {
            if (!obj) {
                Platform::Log::Error("无对象");
                return;
            }
            obj->SetName(name);
            action(obj);
        });
}

std::shared_ptr<Platform::AudioClip> PoolSystem::GetAudioClip(std::string_view path) {
    return ResourceSystem::Load<Platform::AudioClip>(path);
}

std::shared_ptr<Platform::Sprite> PoolSystem::GetSprite(std::string_view path) {
    return ResourceSystem::Load<Platform::Sprite>(path);
}

void PoolSystem::PushObj(std::string_view path, Platform::GameObject* obj) {
    if (!obj)
        return;
    if (IsIdle(obj)) {
        Platform::Log::Warning(
            "the object is in the object pool already and is not recycled again: " + std::string(path), obj);
        return;
    }
    if (!poolObj)
        poolObj = Platform::GameObject::Create("pool");
    auto pool = poolDict.find(path);
    // A holder that went with its scene cannot take objects any more; the pool starts afresh.
    if (pool != poolDict.end() && pool->second.parentObj)
        pool->second.PushObj(obj);
    else
        poolDict.insert_or_assign(std::string(path), PoolData(obj, poolObj.Get()));
}

bool PoolSystem::IsIdle(const Platform::GameObject* obj) const {
    for (const auto& [path, pool] : poolDict)
        if (pool.Contains(obj))
            return true;
    return false;
}

void PoolSystem::PushObjWait(std::string_view path, Platform::GameObject* obj, float time) {
    StartRoutine(PushLater(std::string(path), obj, time));
}

Platform::Routine PoolSystem::PushLater(std::string path, Platform::Ref<Platform::GameObject> obj,
                                        float time) {
    co_await Platform::Seconds{time};
    if (obj)
        PushObj(path, obj.Get());
}

void PoolSystem::Recycle() {
    Singleton::Recycle();
    StopAllRoutines();
    poolDict.clear();
    poolObj.Reset();
}

} // namespace Kestrel
