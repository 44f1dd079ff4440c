#pragma once

#include "platform/runtime/Result.h"

#include <functional>
#include <string>
#include <string_view>

namespace Platform {

// Screens by name, so that `--open NAME` and scripts can build any of them: each layer registers
// its own. A name that is not registered opens the template at that resource path.
class ScreenRegistry {
public:
    using Builder = std::function<void()>;

    // A later registration under the same name replaces the earlier one.
    static void Register(std::string name, Builder builder);
    static bool Contains(std::string_view name);

    // Builds the registered screen, else places the template at that resource path as a new root
    // of the active scene.
    static Result<> Open(const std::string& name);
};

} // namespace Platform
