#pragma once

#include "platform/content/Asset.h"
#include "platform/content/FieldVisitor.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Platform {

// A kind of data record that a resource file holds: `{"type": "DataItem", …its fields}`.
struct AssetKind {
    std::string name;
    const std::type_info* type = nullptr;
    std::shared_ptr<Asset> (*create)() = nullptr;
    void (*fields)(Asset& asset, FieldVisitor& visitor) = nullptr;
};

// The record kinds by name; each registers once with its `Fields(FieldVisitor&)` member.
class AssetRegistry {
public:
    template <class T> static void Register(std::string name) {
        static_assert(FieldRecord<T>, "a record kind lists its designer fields");
        AssetKind kind;
        kind.name = std::move(name);
        kind.type = &typeid(T);
        kind.create = []() -> std::shared_ptr<Asset> { return std::make_shared<T>(); };
        kind.fields = [](Asset& a, FieldVisitor& v) { static_cast<T&>(a).Fields(v); };
        Add(std::move(kind));
    }

    static const AssetKind* Find(std::string_view name);
    // The kind registered for exactly this C++ type.
    static const AssetKind* Find(const std::type_info& type);
    // The name of an asset type for messages: a record kind's name, or "template", "sprite", "sound",
    // or the name given to an asset type that a file kind makes.
    static std::string NameOf(const std::type_info& type);
    // Names, for messages, an asset type made from files of a kind registered with Resources.
    static void NameFileAsset(const std::type_info& type, std::string name);

private:
    static void Add(AssetKind kind);
};

} // namespace Platform
