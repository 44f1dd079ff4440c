#pragma once

#include "platform/runtime/EnumTraits.h"
#include "platform/runtime/Ref.h"

#include <concepts>
#include <cstddef>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Platform {

class Asset;
class AnimationCurve;
class Component;
class DesignerEvent;
class FieldVisitor;
class GameObject;
struct Color;
struct Vector2;

class FieldKind;

// The field kind of a value type: specialised with `static const FieldKind& Kind();` for each
// type that is one value in content files (bool, int, float, text, vectors, colours, curves,
// designer events, and whatever kind a program adds).
template <class T> struct FieldKindOf {};

template <> struct FieldKindOf<bool> { static const FieldKind& Kind(); };
template <> struct FieldKindOf<int> { static const FieldKind& Kind(); };
template <> struct FieldKindOf<float> { static const FieldKind& Kind(); };
template <> struct FieldKindOf<std::string> { static const FieldKind& Kind(); };
template <> struct FieldKindOf<Vector2> { static const FieldKind& Kind(); };
template <> struct FieldKindOf<Color> { static const FieldKind& Kind(); };
template <> struct FieldKindOf<AnimationCurve> { static const FieldKind& Kind(); };
template <> struct FieldKindOf<DesignerEvent> { static const FieldKind& Kind(); };

// The kinds that every type of one shape shares: named enums, lists, string-keyed maps, records,
// references to objects and shared assets.
namespace FieldKinds {
const FieldKind& Enum();
const FieldKind& List();
const FieldKind& Map();
const FieldKind& Record();
const FieldKind& ObjectRef();
const FieldKind& AssetRef();
} // namespace FieldKinds

template <class T>
concept ValueFieldType = requires {
    FieldKindOf<T>::Kind();
};

// How to reach one C++ type of designer field without knowing it: loading, cloning
// and checking all work through this description.
struct FieldType {
    // What reading, writing, copying and story files do with the field.
    const FieldKind* kind;
    // Plain assignment; every kind but List, Map, Record and ObjectRef, which copy part by part.
    void (*copy)(void* to, const void* from) = nullptr;

    // Enum: member names in value order.
    std::span<const std::string_view> enumNames;
    int (*getEnum)(const void* field) = nullptr;
    void (*setEnum)(void* field, int value) = nullptr;

    // List and Map: the type of the elements (of the values, for a map).
    const FieldType* (*element)() = nullptr;

    // List.
    std::size_t (*size)(const void* list) = nullptr;
    void (*resize)(void* list, std::size_t count) = nullptr;
    void* (*at)(void* list, std::size_t index) = nullptr;

    // Map: values by string key. `keys` lists them in order; `entry` finds or adds the value
    // under a key; `value` reads the value under a listed key without changing the map (a
    // map that shares its parts with its copies copies a part before handing out `entry`).
    std::vector<std::string> (*keys)(const void* map) = nullptr;
    void* (*entry)(void* map, const std::string& key) = nullptr;
    const void* (*value)(const void* map, const std::string& key) = nullptr;
    void (*clear)(void* map) = nullptr;

    // Record: a value with fields of its own (such as a plot line).
    void (*visitRecord)(void* record, FieldVisitor& visitor) = nullptr;

    // ObjectRef: a game object or a component of the same tree. `setRef` refuses an
    // object of another kind; `refType` is GameObject or the component type.
    const std::type_info* refType = nullptr;
    Object* (*getRef)(const void* field) = nullptr;
    bool (*setRef)(void* field, Object* target) = nullptr;

    // AssetRef: a shared asset by resource path; `setAsset` refuses an asset of another kind.
    const std::type_info* assetType = nullptr;
    std::shared_ptr<Asset> (*getAsset)(const void* field) = nullptr;
    bool (*setAsset)(void* field, std::shared_ptr<Asset> asset) = nullptr;
};

// A value type with designer fields: `void Fields(FieldVisitor&)`.
template <class T>
concept FieldRecord = requires(T& value, FieldVisitor& visitor) {
    value.Fields(visitor);
};

template <class T> const FieldType& FieldTypeOf();

namespace Detail {

template <class T> void Assign(void* to, const void* from) {
    *static_cast<T*>(to) = *static_cast<const T*>(from);
}

template <class T> FieldType Plain(const FieldKind& kind) {
    FieldType type{&kind};
    type.copy = &Assign<T>;
    return type;
}

template <class T> struct IsVector : std::false_type {};
template <class U> struct IsVector<std::vector<U>> : std::true_type { using Element = U; };
// std::map<std::string, U>, or another map by text key with its interface.
template <class T> struct IsStringMap : std::false_type {};
template <class T>
requires std::same_as<typename T::key_type, std::string> && requires {
    typename T::mapped_type;
}
struct IsStringMap<T> : std::true_type {
    using Value = typename T::mapped_type;
};
template <class T> struct IsRef : std::false_type {};
template <class U> struct IsRef<Ref<U>> : std::true_type { using Target = U; };
template <class T> struct IsSharedAsset : std::false_type {};
template <class U>
requires std::is_base_of_v<Asset, U>
struct IsSharedAsset<std::shared_ptr<U>> : std::true_type {
    using Target = U;
};

template <class T> FieldType Make() {
    if constexpr (ValueFieldType<T>) {
        return Plain<T>(FieldKindOf<T>::Kind());
    } else if constexpr (NamedEnum<T>) {
        FieldType type = Plain<T>(FieldKinds::Enum());
        type.enumNames = EnumTraits<T>::names;
        type.getEnum = [](const void* f) { return static_cast<int>(*static_cast<const T*>(f)); };
        type.setEnum = [](void* f, int v) { *static_cast<T*>(f) = static_cast<T>(v); };
        return type;
    } else if constexpr (IsVector<T>::value) {
        using U = typename IsVector<T>::Element;
        static_assert(!std::is_same_v<U, bool>, "a list of bools has no addressable elements");
        FieldType type{&FieldKinds::List()};
        type.element = [] { return &FieldTypeOf<U>(); };
        type.size = [](const void* l) { return static_cast<const T*>(l)->size(); };
        type.resize = [](void* l, std::size_t n) { static_cast<T*>(l)->resize(n); };
        type.at = [](void* l, std::size_t i) -> void* { return &(*static_cast<T*>(l))[i]; };
        return type;
    } else if constexpr (IsStringMap<T>::value) {
        using U = typename IsStringMap<T>::Value;
        FieldType type{&FieldKinds::Map()};
        type.element = [] { return &FieldTypeOf<U>(); };
        type.keys = [](const void* m) {
            std::vector<std::string> keys;
            for (const auto& entry : *static_cast<const T*>(m))
                keys.push_back(entry.first);
            return keys;
        };
        type.entry = [](void* m, const std::string& key) -> void* { return &(*static_cast<T*>(m))[key]; };
        type.value = [](const void* m, const std::string& key) -> const void* {
            return &static_cast<const T*>(m)->at(key);
        };
        type.clear = [](void* m) { static_cast<T*>(m)->clear(); };
        return type;
    } else if constexpr (IsRef<T>::value) {
        using U = typename IsRef<T>::Target;
        static_assert(std::is_same_v<U, GameObject> || std::is_base_of_v<Component, U>,
                      "a reference field names a game object or a component");
        FieldType type{&FieldKinds::ObjectRef()};
        type.refType = &typeid(U);
        type.getRef = [](const void* f) -> Object* { return static_cast<const T*>(f)->Get(); };
        type.setRef = [](void* f, Object* target) {
            U* typed = dynamic_cast<U*>(target);
            if (target && !typed)
                return false;
            *static_cast<T*>(f) = typed;
            return true;
        };
        return type;
    } else if constexpr (IsSharedAsset<T>::value) {
        using U = typename IsSharedAsset<T>::Target;
        FieldType type = Plain<T>(FieldKinds::AssetRef());
        type.assetType = &typeid(U);
        type.getAsset = [](const void* f) -> std::shared_ptr<Asset> { return *static_cast<const T*>(f); };
        type.setAsset = [](void* f, std::shared_ptr<Asset> asset) {
            auto typed = std::dynamic_pointer_cast<U>(asset);
            if (asset && !typed)
                return false;
            *static_cast<T*>(f) = std::move(typed);
            return true;
        };
        return type;
    } else if constexpr (FieldRecord<T>) {
        FieldType type{&FieldKinds::Record()};
        type.visitRecord = [](void* r, FieldVisitor& v) { static_cast<T*>(r)->Fields(v); };
        return type;
    } else {
        static_assert(sizeof(T) == 0, "not a designer field type");
    }
}

} // namespace Detail

// The one description of the field type T.
template <class T> const FieldType& FieldTypeOf() {
    static const FieldType type = Detail::Make<T>();
    return type;
}

} // namespace Platform
