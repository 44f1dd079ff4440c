#include "platform/content/ScreenRegistry.h"

#include "platform/content/Resources.h"
#include "platform/runtime/Runtime.h"

#include <map>

namespace Platform {
namespace {
std::map<std::string, ScreenRegistry::Builder, std::less<>>& Screens() {
    static std::map<std::string, ScreenRegistry::Builder, std::less<>> screens;
    return screens;
}
} // namespace

void ScreenRegistry::Register(std::string name, Builder builder) {
    Screens()[std::move(name)] = std::move(builder);
}

bool ScreenRegistry::Contains(std::string_view name) {
    return Screens().find(name) != Screens().end();
}

Result<> ScreenRegistry::Open(const std::string& name) {
    // Screens and templates are built as roots of the active scene.
    if (!Runtime::Exists() || !Runtime::Current().ActiveScene())
        return Failure{"there is no active scene to open \"" + name + "\" in"};
    if (const auto screen = Screens().find(name); screen != Screens().end()) {
        screen->second();
        return {};
    }
    if (std::string invalid; !Resources::IsValidPath(name, invalid))
        return Failure{"no screen named \"" + name + "\" (" + invalid + ")"};
    // A file that is there but refused (a link leading out of the folder, a pipe) says why.
    if (std::string why; !Resources::Locate(name, why) && Resources::HasFile(name))
        return Failure{"no screen or template named \"" + name + "\": " + why};
    if (!Resources::Instantiate(name))
        return Failure{"no screen or template named \"" + name + "\""};
    return {};
}

} // namespace Platform
