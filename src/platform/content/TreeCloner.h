#pragma once

#include "platform/content/FieldType.h"
#include "platform/runtime/GameObject.h"

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Platform::Content {

// Deep-copies an object tree through the registered field descriptions; references that
// point into the copied tree are re-pointed to the copy.
class TreeCloner {
public:
    std::unique_ptr<GameObject> Clone(const GameObject& original);

private:
    std::unique_ptr<GameObject> CopyObject(const GameObject& original);
    Object* Map(Object* original) const;

    std::unordered_map<const Object*, Object*> copies_;
    std::vector<std::pair<Component*, Component*>> components_;
};

} // namespace Platform::Content
