#include "platform/text/FontLocator.h"

#include <string>

// A web page has no fontconfig: the page's file system holds the default family, cut down at build
// time to the characters the content uses (scripts/web).
namespace Platform {
namespace {

constexpr const char* bundledFont = "/fonts/default.otf";

std::string& FontSetting() {
    static std::string file;
    return file;
}

} // namespace

FontFace FontLocator::DefaultFont() {
    return {FontSetting().empty() ? bundledFont : FontSetting(), 0};
}

void FontLocator::SetDefaultFont(std::string file) {
    FontSetting() = std::move(file);
}

bool FontLocator::FindFamily(std::string_view family, FontFace& face, std::string& error) {
    if (family != defaultFamily) {
        error = "the page holds no font \"" + std::string(family) + "\", only \"" + defaultFamily + "\"";
        return false;
    }
    face = {bundledFont, 0};
    return true;
}

} // namespace Platform
