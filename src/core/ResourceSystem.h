#pragma once

#include "core/Singleton.h"
#include "platform/content/Asset.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/runtime/GameObject.h"

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

namespace Kestrel {

// Loads assets of the resource folder by path; brought up first. A template comes out
// as a new copy placed in the active scene, any other asset as the shared asset itself.
class ResourceSystem : public Singleton<ResourceSystem> {
public:
    // Load<GameObject> gives a new copy of the template (nullptr without one); Load<T> the shared asset.
    template <class T> static auto Load(std::string_view path) {
        if constexpr (std::is_same_v<T, Platform::GameObject>)
            return Platform::Resources::Instantiate(path);
        else
            return Platform::Resources::Load<T>(path);
    }

    // Loads in the background on a routine of the resource system and then calls `action`
    // once, with what Load<T> would give (nullptr when the path holds no asset of kind T).
    template <class T, class Action> static void LoadAsyn(std::string_view path, Action action) {
        StartLoad(path, [action = std::move(action)](std::shared_ptr<Platform::Asset> asset) mutable {
            if constexpr (std::is_same_v<T, Platform::GameObject>) {
                auto asTemplate = std::dynamic_pointer_cast<Platform::Template>(asset);
                action(asTemplate ? Platform::Resources::Instantiate(*asTemplate) : nullptr);
            } else {
                action(std::dynamic_pointer_cast<T>(asset));
            }
        });
    }

private:
    static void StartLoad(std::string_view path, std::function<void(std::shared_ptr<Platform::Asset>)> done);
};

} // namespace Kestrel
