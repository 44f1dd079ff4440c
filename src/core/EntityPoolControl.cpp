#include "core/EntityPoolControl.h"

#include "platform/content/Resources.h"

#include <algorithm>

namespace Kestrel {

EntityPoolControl::EntityPoolControl(Platform::GameObject* pref) : Pref(pref), parent(pref->Parent()) {
    pref->SetActive(false);
    pref->SetName("pref");
}

Platform::GameObject* EntityPoolControl::Get() {
    if (!Pref)
        return nullptr;
    Platform::GameObject* copy = Platform::Resources::Instantiate(*Pref, parent.Get());
    if (!copy)
        return nullptr;
    copy->SetActive(true);
    Objs.emplace_back(copy);
    return copy;
}

void EntityPoolControl::Remove(Platform::GameObject* obj) {
    std::erase_if(Objs, [&](const Platform::Ref<Platform::GameObject>& o) { return o == obj; });
}

void EntityPoolControl::Destroy(Platform::GameObject* obj) {
    Remove(obj);
    Platform::Object::Destroy(obj);
}

void EntityPoolControl::Recycle() {
    for (const auto& obj : Objs)
        if (obj)
            Platform::Object::Destroy(obj.Get());
    Objs.clear();
}

} // namespace Kestrel
