#include "data/ADSystem.h"

#include "data/GlobalCache.h"
#include "platform/runtime/GameObject.h"

namespace Kestrel {

void ADSystem::LoadAD(std::function<void()>, std::function<void()>, std::string_view) {
    GlobalCache::Data.IsAd = true;
}

void ADSystem::Awake() {
    if (ADSystem* existing = Instance(); existing && existing != this) {
        Platform::Object::Destroy(gameObject());
        return;
    }
    SetInstance(this);
    Platform::GameObject::DontDestroyOnLoad(gameObject());
}

} // namespace Kestrel
