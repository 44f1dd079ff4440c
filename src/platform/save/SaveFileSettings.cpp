#include "platform/save/SaveFileSettings.h"

#include <cstdlib>

namespace Platform {
namespace {

std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

} // namespace

std::filesystem::path SaveFileSettings::DefaultFolder() {
    if (auto folder = FromEnvironment("KESTREL_DATA_DIR"); !folder.empty())
        return folder;
    if (auto dataHome = FromEnvironment("XDG_DATA_HOME"); !dataHome.empty())
        return dataHome / "kestrel";
    if (auto home = FromEnvironment("HOME"); !home.empty())
        return home / ".local" / "share" / "kestrel";
    // No home at all (a bare service account): beside the working folder.
    return std::filesystem::path("kestrel-data");
}

} // namespace Platform
