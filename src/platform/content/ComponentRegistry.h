#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Platform {

// A component kind that content files can place: its name, how to make one and its designer fields.
struct ComponentType {
    std::string name;
    const std::type_info* type = nullptr;
    std::unique_ptr<Component> (*create)() = nullptr;
    void (*fields)(Component& component, FieldVisitor& visitor) = nullptr;
    // Whether a component is of this kind (or derives from it).
    bool (*is)(const Component& component) = nullptr;
};

// The component kinds by name. Each kind registers once, listing its designer fields
// with a `Fields(FieldVisitor&)` member (a kind without one has no designer fields).
class ComponentRegistry {
public:
    template <class T> static void Register(std::string name) {
        ComponentType type;
        type.name = std::move(name);
        type.type = &typeid(T);
        type.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        type.fields = [](Component& c, FieldVisitor& v) {
            if constexpr (FieldRecord<T>)
                static_cast<T&>(c).Fields(v);
        };
        type.is = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        Add(std::move(type));
    }

    static const ComponentType* Find(std::string_view name);
    // The kind registered for exactly this C++ type.
    static const ComponentType* Find(const std::type_info& type);
    static std::vector<std::string> Names();
    // The registered name of a C++ type, or its compiler name when it is not registered.
    static std::string NameOf(const std::type_info& type);

    // The kind that a template's "rect" object describes; the UI toolkit names it.
    // Until then "rect" objects are accepted and not read.
    static void SetRectType(std::string name);
    static const ComponentType* RectType();

private:
    static void Add(ComponentType type);
};

} // namespace Platform
