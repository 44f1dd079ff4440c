#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Platform {

class GameObject;

// A loaded scene: a name and the root objects it owns.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    std::size_t RootCount() const { return roots_.size(); }
    // The root at `index`; out of range: logged, nullptr.
    GameObject* Root(std::size_t index) const;
    // A root by name, or nullptr.
    GameObject* FindRoot(const std::string& name) const;

    // Takes ownership of a detached tree as a new root; its components wake when it is active.
    GameObject* AddRoot(std::unique_ptr<GameObject> root);

private:
    friend class GameObject;
    friend class Runtime;

    std::unique_ptr<GameObject> Release(GameObject* root);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace Platform
