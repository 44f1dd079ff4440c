#pragma once

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"

#include <vector>

namespace Kestrel {

// The idle objects of one resource path, kept deactivated under a holder object.
class PoolData {
public:
    Platform::Ref<Platform::GameObject> parentObj;
    std::vector<Platform::Ref<Platform::GameObject>> poolList;

    // A holder named after `obj` under `poolObj`, with `obj` as the first idle object.
    PoolData(Platform::GameObject* obj, Platform::GameObject* poolObj);

    // Appends `obj`, moves it under the holder and deactivates it.
    void PushObj(Platform::GameObject* obj);
    // Takes the most recently pushed object, activated; it stays under the holder.
    // Objects destroyed by someone else while idle are passed over; nullptr when none is left.
    Platform::GameObject* GetObj();
    void SetParent(Platform::GameObject* obj);
    // Whether a live idle object is left.
    bool HasIdle();
    bool Contains(const Platform::GameObject* obj) const;
};

} // namespace Kestrel
