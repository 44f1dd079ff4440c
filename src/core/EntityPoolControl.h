#pragma once

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"

#include <vector>

namespace Kestrel {

// Rows of a list inside one screen: copies of a hidden template row, made in place.
class EntityPoolControl {
public:
    Platform::Ref<Platform::GameObject> Pref;
    std::vector<Platform::Ref<Platform::GameObject>> Objs;
    Platform::Ref<Platform::GameObject> parent;

    // Hides `pref`, renames it "pref" and makes its parent the place of the copies.
    explicit EntityPoolControl(Platform::GameObject* pref);

    // A new active copy of the row under `parent`.
    Platform::GameObject* Get();
    // The first T in a new copy or its descendants.
    template <class T> T* Get() {
        Platform::GameObject* obj = Get();
        return obj ? obj->GetComponentInChildren<T>(Platform::IncludeInactive::Yes) : nullptr;
    }
    // Forgets `obj` without touching it.
    void Remove(Platform::GameObject* obj);
    // Forgets and destroys `obj`.
    void Destroy(Platform::GameObject* obj);
    // Destroys every copy still alive and forgets them all.
    void Recycle();
};

} // namespace Kestrel
