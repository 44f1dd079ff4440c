#pragma once

// Internal to the runtime's content writing: included by its .cpp files only.

#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class Component;
class GameObject;
} // namespace Platform

namespace Platform::Content {

// Why a value cannot be written so that it reads back the same; caught where a write starts.
struct Unwritable {
    std::string message;
};

// The component kind whose object is a template's "rect": the registered rectangle kind itself.
bool IsRect(const Component& component);
// The components of an object in the order a reader builds them: the rect first, then the others.
std::vector<Component*> WrittenComponents(const GameObject& object);

// The objects that references may name: a template's tree, or a scene's roots and their trees.
class WriteScope {
public:
    explicit WriteScope(const GameObject& root) : roots_{&root}, scene_(false) {}
    explicit WriteScope(std::vector<const GameObject*> roots) : roots_(std::move(roots)), scene_(true) {}

    // The path that a reader resolves to `object`; throws Unwritable when there is none.
    std::string PathTo(const GameObject& object) const;

private:
    bool IsTop(const GameObject& object) const;
    std::string What() const { return scene_ ? "this scene" : "this template"; }
    // As the reader resolves paths of a template or a scene.
    const GameObject* Resolve(std::string_view path) const;

    std::vector<const GameObject*> roots_;
    bool scene_;
};

} // namespace Platform::Content
