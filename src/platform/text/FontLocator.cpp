#include "platform/text/FontLocator.h"

#include "platform/runtime/Log.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>

namespace Platform {
namespace {

std::mutex& LocatorMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& FontSetting() {
    static std::string file;
    return file;
}

std::optional<FontFace>& SearchedFont() {
    static std::optional<FontFace> face;
    return face;
}

FontFace SearchDefaultFont() {
    if (const char* file = std::getenv(FontLocator::environmentVariable); file && *file) {
        if (std::filesystem::exists(file))
            return {file, 0};
        Log::Warning(std::string("KESTREL_FONT names a font file that does not exist: ") + file);
    }
    FontFace face;
    std::string error;
    if (!FontLocator::FindFamily(FontLocator::defaultFamily, face, error)) {
        Log::Error("no font for text: " + error);
        return {};
    }
    return face;
}

} // namespace

FontFace FontLocator::DefaultFont() {
    std::lock_guard lock(LocatorMutex());
    if (!FontSetting().empty())
        return {FontSetting(), 0};
    if (!SearchedFont())
        SearchedFont() = SearchDefaultFont();
    return *SearchedFont();
}

void FontLocator::SetDefaultFont(std::string file) {
    std::lock_guard lock(LocatorMutex());
    FontSetting() = std::move(file);
}

bool FontLocator::FindFamily(std::string_view family, FontFace& face, std::string& error) {
    // A configuration of our own, released after the search, rather than fontconfig's global one.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        error = "fontconfig could not be started";
        return false;
    }
    const std::string name(family);
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    bool found = false;
    if (!match) {
        error = "fontconfig has no font for \"" + name + "\"";
    } else {
        FcChar8* file = nullptr;
        FcChar8* matchedFamily = nullptr;
        int index = 0;
        found = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily);
        if (found) {
            face = {reinterpret_cast<const char*>(file), index};
            // fontconfig always answers with something; a substitute cannot show Chinese text.
            const std::string matched = matchedFamily ? reinterpret_cast<const char*>(matchedFamily) : "";
            if (matched.find(name) == std::string::npos)
                Log::Warning("font \"" + name + "\" is not installed; using \"" + matched + "\" (" +
                             face.file + "), which may lack Chinese characters");
        } else {
            error = "fontconfig matched \"" + name + "\" without a file";
        }
        FcPatternDestroy(match);
    }
    FcConfigDestroy(config);
    return found;
}

} // namespace Platform
