#pragma once

#include "platform/runtime/GameObject.h"

#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Platform {

// Where a component check looks: the file of the tree and the object's path in it.
struct ComponentCheckSite {
    std::string file;
    std::string objectPath;

    // Reports a problem of the object to ContentIssues.
    void Report(std::string message) const;
};

// Loads every template, record, picture, sound and scene file of the resource folder, and every
// file of a kind registered with Resources (story trees), so that each problem is reported to
// ContentIssues. Scene files (under "Scenes/") are built detached and never woken. Layers above
// the runtime add rules of their own components.
class ContentCheck {
public:
    using ObjectCheck = std::function<void(const GameObject& object, const ComponentCheckSite& site)>;

    // The number of files that were checked.
    static int CheckFolder();

    // Runs `check` on every component of kind T of every template and scene tree that the
    // folder check reads. One check per kind: registering again replaces it.
    template <class T>
    static void RegisterComponentCheck(std::function<void(const T&, const ComponentCheckSite&)> check) {
        AddObjectCheck(typeid(T),
                       [check = std::move(check)](const GameObject& object, const ComponentCheckSite& site) {
                           for (const T* component : object.GetComponents<T>())
                               check(*component, site);
                       });
    }

    // Runs the registered component checks over `root` and its descendants, read from `file`.
    static void CheckTree(const GameObject& root, const std::string& file);

private:
    static void AddObjectCheck(std::type_index kind, ObjectCheck check);
};

} // namespace Platform
