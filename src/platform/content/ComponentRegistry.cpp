#include "platform/content/ComponentRegistry.h"

#include <algorithm>

namespace Platform {
namespace {

struct Registry {
    std::vector<ComponentType> types;
    std::string rectType;
};

Registry& State() {
    static Registry registry;
    return registry;
}

} // namespace

void ComponentRegistry::Add(ComponentType type) {
    auto& types = State().types;
    auto it =
        std::find_if(types.begin(), types.end(), [&](const ComponentType& t) { return t.name == type.name; });
    if (it != types.end())
        *it = std::move(type);
    else
        types.push_back(std::move(type));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    for (const ComponentType& t : State().types)
        if (t.name == name)
            return &t;
    return nullptr;
}

const ComponentType* ComponentRegistry::Find(const std::type_info& type) {
    for (const ComponentType& t : State().types)
        if (*t.type == type)
            return &t;
    return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const ComponentType& t : State().types)
        names.push_back(t.name);
    std::sort(names.begin(), names.end());
    return names;
}

std::string ComponentRegistry::NameOf(const std::type_info& type) {
    if (type == typeid(GameObject))
        return "GameObject";
    const ComponentType* found = Find(type);
    return found ? found->name : type.name();
}

void ComponentRegistry::SetRectType(std::string name) {
    State().rectType = std::move(name);
}

const ComponentType* ComponentRegistry::RectType() {
    return State().rectType.empty() ? nullptr : Find(State().rectType);
}

} // namespace Platform
