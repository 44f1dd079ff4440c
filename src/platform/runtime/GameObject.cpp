#include "platform/runtime/GameObject.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"

#include <algorithm>
#include <cassert>

namespace Platform {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children and components go first, while this object can still be named.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    if (parent)
        return parent->AddChild(std::move(object));
    Scene* scene = Runtime::Current().ActiveScene();
    assert(scene && "GameObject::Create without a parent needs an active scene");
    return scene->AddRoot(std::move(object));
}

bool GameObject::ActiveInHierarchy() const {
    if (!scene_)
        return false;
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_)
            return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    const bool before = ActiveInHierarchy();
    activeSelf_ = active;
    const bool after = ActiveInHierarchy();
    if (before == after)
        return;
    if (after)
        Runtime::Current().Activate(this);
    else
        Runtime::Current().Deactivate(this);
}

GameObject* GameObject::Root() {
    GameObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

std::unique_ptr<GameObject> GameObject::Detach() {
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
        assert(it != siblings.end());
        std::unique_ptr<GameObject> owned = std::move(*it);
        siblings.erase(it);
        parent_ = nullptr;
        return owned;
    }
    if (scene_)
        return scene_->Release(this);
    return nullptr;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child, int index) {
    child->parent_ = this;
    child->SetSceneRecursive(scene_);
    if (index < 0 || index > static_cast<int>(children_.size()))
        children_.push_back(std::move(child));
    else
        children_.insert(children_.begin() + index, std::move(child));
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_)
        child->SetSceneRecursive(scene);
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
    GameObject* raw = child.get();
    AdoptChild(std::move(child));
    if (raw->ActiveInHierarchy())
        Runtime::Current().Activate(raw);
    return raw;
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_)
        return;
    if (parent == this || (parent && parent->IsDescendantOf(this))) {
        Log::Error("SetParent: \"" + Path() + "\" cannot move under \"" + parent->Path() +
                       "\", which is itself or inside it",
                   this);
        return;
    }
    if (!parent_ && !scene_) {
        Log::Error("SetParent: \"" + name_ + "\" is a root that no scene holds; hand it over with AddChild",
                   this);
        return;
    }
    if (!parent && !scene_) {
        Log::Error("SetParent: \"" + Path() + "\" is in no scene to become a root of", this);
        return;
    }
    const bool before = ActiveInHierarchy();
    Scene* scene = scene_;
    std::unique_ptr<GameObject> self = Detach();
    if (parent) {
        parent->AdoptChild(std::move(self));
    } else {
        scene->roots_.push_back(std::move(self));
        SetSceneRecursive(scene);
    }
    const bool after = ActiveInHierarchy();
    if (before != after) {
        if (after)
            Runtime::Current().Activate(this);
        else
            Runtime::Current().Deactivate(this);
    }
}

int GameObject::SiblingIndex() const {
    if (!parent_)
        return 0;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) {
        Log::Error("SetSiblingIndex: \"" + name_ + "\" is a root and has no siblings", this);
        return;
    }
    GameObject* parent = parent_;
    std::unique_ptr<GameObject> self = Detach();
    index = std::clamp(index, 0, static_cast<int>(parent->children_.size()));
    parent->AdoptChild(std::move(self), index);
}

void GameObject::SetAsLastSibling() {
    if (parent_)
        SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

GameObject* GameObject::Child(std::size_t index) const {
    if (index >= children_.size()) {
        Log::Error("Child: index " + std::to_string(index) + " is out of range; \"" + Path() + "\" has " +
                       std::to_string(children_.size()) + " children",
                   this);
        return nullptr;
    }
    return children_[index].get();
}

Component* GameObject::GetComponentAt(std::size_t index) const {
    if (index >= components_.size()) {
        Log::Error("GetComponentAt: index " + std::to_string(index) + " is out of range; \"" + Path() +
                       "\" has " + std::to_string(components_.size()) + " components",
                   this);
        return nullptr;
    }
    return components_[index].get();
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty())
            continue;
        const GameObject* next = nullptr;
        for (const auto& child : current->children_)
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        if (!next)
            return nullptr;
        current = next;
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* o = parent_; o; o = o->parent_)
        path = o->name_ + "/" + path;
    return path;
}

bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == ancestor)
            return true;
    return false;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    if (ActiveInHierarchy()) {
        Runtime::Current().WakeComponent(raw);
        if (raw->enabled_)
            Runtime::Current().EnableComponent(raw);
    }
    return raw;
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object)
        return;
    GameObject* root = object->Root();
    Scene* kept = Runtime::Current().DontDestroyOnLoadScene();
    if (root->scene_ == kept || !root->scene_)
        return;
    std::unique_ptr<GameObject> owned = root->scene_->Release(root);
    kept->roots_.push_back(std::move(owned));
    root->SetSceneRecursive(kept);
}

} // namespace Platform
