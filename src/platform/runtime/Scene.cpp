#include "platform/runtime/Scene.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>

namespace Platform {

Scene::~Scene() = default;

GameObject* Scene::Root(std::size_t index) const {
    if (index >= roots_.size()) {
        Log::Error("Root: index " + std::to_string(index) + " is out of range; scene \"" + name_ + "\" has " +
                   std::to_string(roots_.size()) + " roots");
        return nullptr;
    }
    return roots_[index].get();
}

GameObject* Scene::FindRoot(const std::string& name) const {
    for (const auto& root : roots_)
        if (root->Name() == name)
            return root.get();
    return nullptr;
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> root) {
    GameObject* raw = root.get();
    raw->parent_ = nullptr;
    roots_.push_back(std::move(root));
    raw->SetSceneRecursive(this);
    if (raw->ActiveInHierarchy())
        Runtime::Current().Activate(raw);
    return raw;
}

std::unique_ptr<GameObject> Scene::Release(GameObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == root; });
    if (it == roots_.end())
        return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

} // namespace Platform
