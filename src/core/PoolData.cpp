#include "core/PoolData.h"

namespace Kestrel {

PoolData::PoolData(Platform::GameObject* obj, Platform::GameObject* poolObj)
    : parentObj(Platform::GameObject::Create(obj->Name(), poolObj)) {
    PushObj(obj);
}

void PoolData::PushObj(Platform::GameObject* obj) {
    poolList.emplace_back(obj);
    SetParent(obj);
    obj->SetActive(false);
}

Platform::GameObject* PoolData::GetObj() {
    if (!HasIdle())
        return nullptr;
    Platform::GameObject* obj = poolList.back().Get();
    poolList.pop_back();
    obj->SetActive(true);
    return obj;
}

void PoolData::SetParent(Platform::GameObject* obj) {
    obj->SetParent(parentObj.Get());
}

bool PoolData::HasIdle() {
    while (!poolList.empty() && (!poolList.back() || poolList.back()->IsDestroyRequested()))
        poolList.pop_back();
    return !poolList.empty();
}

bool PoolData::Contains(const Platform::GameObject* obj) const {
    for (const auto& idle : poolList)
        if (idle.Get() == obj)
            return true;
    return false;
}

} // namespace Kestrel
