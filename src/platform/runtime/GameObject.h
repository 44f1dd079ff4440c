#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Scene;

// A node of the scene graph. Parents own their children; a scene owns its roots;
// a detached tree (a template, a pooled holder) is owned by whoever made it and
// stays dormant: its components wake only once the tree sits in a scene.
class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    // A new object under `parent`, or a new root of the active scene.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    const std::string& Name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Scene* GetScene() const { return scene_; }
    GameObject* Parent() const { return parent_; }
    GameObject* Root();
    // Takes ownership of a detached tree (a clone, a built template) as the last child;
    // its components wake once the whole tree is in place, when it is active.
    GameObject* AddChild(std::unique_ptr<GameObject> child);
    // Moves this object under `parent` (nullptr: a root of its current scene), keeping its children.
    // A move into its own subtree, or of a root that no scene holds, is logged and changes nothing.
    void SetParent(GameObject* parent);
    // Index among its siblings; moving changes drawing and raycast order. A root has no siblings:
    // setting its index is logged and changes nothing.
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

    std::size_t ChildCount() const { return children_.size(); }
    // The child at `index`; out of range: logged, nullptr.
    GameObject* Child(std::size_t index) const;
    // A descendant by a '/'-separated path of child names, inactive ones included.
    GameObject* Find(std::string_view path) const;
    // Names from the root down, separated by '/'.
    std::string Path() const;
    bool IsDescendantOf(const GameObject* ancestor) const;

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    std::size_t ComponentCount() const { return components_.size(); }
    // The component at `index`; out of range: logged, nullptr.
    Component* GetComponentAt(std::size_t index) const;

    template <class T> T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* match = dynamic_cast<T*>(c.get()); match && !c->IsDestroyRequested())
                return match;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* match = dynamic_cast<T*>(c.get()); match && !c->IsDestroyRequested())
                found.push_back(match);
        return found;
    }
    // This object first, then its ancestors.
    template <class T> T* GetComponentInParent(IncludeInactive include = IncludeInactive::No) const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (include == IncludeInactive::Yes || o->ActiveInHierarchy())
                if (T* match = o->GetComponent<T>())
                    return match;
        return nullptr;
    }
    // This object first, then its descendants depth first.
    template <class T> T* GetComponentInChildren(IncludeInactive include = IncludeInactive::No) const {
        if (include == IncludeInactive::No && !ActiveInHierarchy())
            return nullptr;
        if (T* match = GetComponent<T>())
            return match;
        for (const auto& child : children_)
            if (T* match = child->GetComponentInChildren<T>(include))
                return match;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(IncludeInactive include = IncludeInactive::No) const {
        std::vector<T*> found;
        CollectInChildren(found, include);
        return found;
    }

    // Keeps this object's root across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

private:
    friend class Runtime;
    friend class Scene;
    friend class Component;

    Component* Attach(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> Detach();
    void AdoptChild(std::unique_ptr<GameObject> child, int index = -1);
    void SetSceneRecursive(Scene* scene);

    template <class T> void CollectInChildren(std::vector<T*>& found, IncludeInactive include) const {
        if (include == IncludeInactive::No && !ActiveInHierarchy())
            return;
        for (T* match : GetComponents<T>())
            found.push_back(match);
        for (const auto& child : children_)
            child->CollectInChildren(found, include);
    }

    std::string name_;
    bool activeSelf_ = true;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

} // namespace Platform
