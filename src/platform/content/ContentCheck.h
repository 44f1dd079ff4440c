#pragma once

#include "platform/content/FolderCheck.h"
#include "platform/runtime/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Platform {

class SourcePointers;

// Loads every template, record, picture, sound and scene file of the resource folder, and every
// file of a kind registered with Resources (story trees), so that each problem is reported to
// ContentIssues. Scene files (under "Scenes/") are built detached and never woken. Layers above
// the runtime add rules of their own components, and folder checks for rules across files.
class ContentCheck {
public:
    using ObjectCheck = std::function<void(const GameObject& object, const ComponentCheckSite& site)>;
    using FolderCheckMaker = std::function<std::unique_ptr<FolderCheck>()>;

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

    // Every folder check makes a fresh FolderCheck with `make`, which sees the whole folder. One
    // check per name: registering again replaces it.
    static void RegisterFolderCheck(const std::string& name, FolderCheckMaker make);

    // Runs the registered component checks over `root` and its descendants, read from `file`;
    // `pointers` (when known) says where they are written in it.
    static void CheckTree(const GameObject& root, const std::string& file,
                          const SourcePointers* pointers = nullptr);

private:
    static void AddObjectCheck(std::type_index kind, ObjectCheck check);
};

} // namespace Platform
