/*
 * Settles which parts of a live tree a file keeps and names objects by paths that a reader can
 * follow. Children and components waiting to be destroyed are left out. PathTo climbs from an
 * object to a top one, joins the names, then has Resolve walk the path down again and throws
 * Unwritable unless it ends at the same object.
 */
#include "platform/content/WriteScope.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/runtime/GameObject.h"

#include <algorithm>

namespace Platform::Content {
namespace {

// The first child of the name that a written file keeps, as a reader finds it.
const GameObject* WrittenChild(const GameObject& parent, std::string_view name) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i)
        if (const GameObject* child = parent.Child(i); !child->IsDestroyRequested() && child->Name() == name)
            return child;
    return nullptr;
}

// The object at a path below `from`, found as GameObject::Find finds it in the written tree.
const GameObject* FindBelow(const GameObject& from, std::string_view path) {
    const GameObject* at = &from;
    while (at && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" leads where "a/b" does.
        if (!part.empty())
            at = WrittenChild(*at, part);
    }
    return at;
}

} // namespace

bool IsRect(const Component& component) {
    const ComponentType* rect = ComponentRegistry::RectType();
    // Compares the exact run-time type, so a class derived from the rectangle's doesn't count.
    return rect && *rect->type == typeid(component);
}

std::vector<Component*> WrittenComponents(const GameObject& object) {
    std::vector<Component*> written;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (Component* c = object.GetComponentAt(i); !c->IsDestroyRequested())
            written.push_back(c);
    auto rect = std::find_if(written.begin(), written.end(), [](Component* c) { return IsRect(*c); });
    // Moves the rectangle to the front and keeps the others in order: A, B, Rect, C becomes Rect,
    // A, B, C.
    if (rect != written.end())
        std::rotate(written.begin(), rect, rect + 1);
    return written;
}

std::string WriteScope::PathTo(const GameObject& object) const {
    std::vector<std::string_view> names;
    const GameObject* at = &object;
    for (; at && !IsTop(*at); at = at->Parent())
        names.push_back(at->Name());
    if (!at)
        throw Unwritable{"refers to \"" + object.Path() + "\", which is outside " + What()};
    // A scene has several roots, so its paths start with the root's name. Otherwise the path
    // starts below the single root, whose own path is empty.
    if (scene_)
        names.push_back(at->Name());
    std::string path;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (!path.empty())
            path += '/';
        path += *name;
    }
    // Names need not be unique: for the second of two siblings called "Door", the path finds the
    // first.
    if (Resolve(path) != &object)
        throw Unwritable{"refers to \"" + path + "\", a path that leads to another object or none in " +
                         What() + " (an earlier sibling has the same name, or a name is empty or holds '/')"};
    return path;
}

bool WriteScope::IsTop(const GameObject& object) const {
    // Needs at least one root.
    if (!scene_)
        return &object == roots_.front();
    return !object.Parent() && std::find(roots_.begin(), roots_.end(), &object) != roots_.end();
}

const GameObject* WriteScope::Resolve(std::string_view path) const {
    if (!scene_)
        return FindBelow(*roots_.front(), path);
    const std::size_t slash = path.find('/');
    // The first root with a matching name decides, even if the rest of the path fails below it.
    for (const GameObject* root : roots_)
        if (root->Name() == path.substr(0, slash))
            return slash == std::string_view::npos ? root : FindBelow(*root, path.substr(slash + 1));
    return nullptr;
}

} // namespace Platform::Content
