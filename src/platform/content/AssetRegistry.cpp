#include "platform/content/AssetRegistry.h"

#include "platform/content/AudioClip.h"
#include "platform/content/Sprite.h"
#include "platform/content/Template.h"

#include <algorithm>
#include <vector>

namespace Platform {
namespace {

std::vector<AssetKind>& Kinds() {
    static std::vector<AssetKind> kinds;
    return kinds;
}

std::vector<std::pair<const std::type_info*, std::string>>& FileAssetNames() {
    static std::vector<std::pair<const std::type_info*, std::string>> names;
    return names;
}

} // namespace

void AssetRegistry::Add(AssetKind kind) {
    auto& kinds = Kinds();
    auto it =
        std::find_if(kinds.begin(), kinds.end(), [&](const AssetKind& k) { return k.name == kind.name; });
    if (it != kinds.end())
        *it = std::move(kind);
    else
        kinds.push_back(std::move(kind));
}

const AssetKind* AssetRegistry::Find(std::string_view name) {
    for (const AssetKind& k : Kinds())
        if (k.name == name)
            return &k;
    return nullptr;
}

const AssetKind* AssetRegistry::Find(const std::type_info& type) {
    for (const AssetKind& k : Kinds())
        if (*k.type == type)
            return &k;
    return nullptr;
}

std::string AssetRegistry::NameOf(const std::type_info& type) {
    if (type == typeid(Template))
        return "template";
    if (type == typeid(Sprite))
        return "sprite";
    if (type == typeid(AudioClip))
        return "sound";
    if (type == typeid(Asset))
        return "asset";
    for (const AssetKind& k : Kinds())
        if (*k.type == type)
            return k.name;
    for (const auto& [fileType, name] : FileAssetNames())
        if (*fileType == type)
            return name;
    return type.name();
}

void AssetRegistry::NameFileAsset(const std::type_info& type, std::string name) {
    for (auto& [fileType, known] : FileAssetNames())
        if (*fileType == type) {
            known = std::move(name);
            return;
        }
    FileAssetNames().emplace_back(&type, std::move(name));
}

} // namespace Platform
