#pragma once

#include "platform/behavior/NodeRegistry.h"
#include "platform/content/AssetRegistry.h"
#include "platform/content/Resources.h"

#include <string>
#include <typeinfo>

namespace Platform::BehaviorTree {

// An input check for inputs that name a record of kind T by its asset name under `folder`
// ("Data/Item"): the value must be empty or name such a record.
template <class T> InputCheck RecordCheck(std::string folder) {
    return [folder = std::move(folder)](std::string_view id) -> std::string {
        if (id.empty())
            return {};
        const std::string path = folder + "/" + std::string(id);
        std::string unused;
        if (Resources::IsValidPath(path, unused) && Resources::Load<T>(path))
            return {};
        return "unknown record \"" + std::string(id) + "\": there is no " + AssetRegistry::NameOf(typeid(T)) +
               " " + path;
    };
}

} // namespace Platform::BehaviorTree
