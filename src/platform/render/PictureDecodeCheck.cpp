#include "platform/render/PictureDecodeCheck.h"

#include "platform/content/ContentCheck.h"
#include "platform/content/ContentIssues.h"
#include "platform/content/Sprite.h"

#include <SDL_image.h>
#include <pugixml.hpp>

#include <filesystem>

namespace Platform {
namespace {

// Why the SVG is not a whole XML document, or "" when it is: the rasteriser draws what it can of
// a file cut short, so that a picture would lose its last shapes without a word.
std::string SvgProblem(const std::string& file) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(file.c_str());
    if (parsed)
        return "";
    return std::string("is not a whole SVG document (") + parsed.description() + " at byte " +
           std::to_string(parsed.offset) + ")";
}

} // namespace

void PictureDecodeCheck::Register() {
    ContentCheck::RegisterFolderCheck("pictures", [] { return std::make_unique<PictureDecodeCheck>(); });
}

void PictureDecodeCheck::Asset(const Platform::Asset& asset, const std::string& file) {
    const auto* sprite = dynamic_cast<const Sprite*>(&asset);
    if (!sprite)
        return;
    if (std::filesystem::path(sprite->File()).extension() == ".svg")
        if (std::string problem = SvgProblem(sprite->File()); !problem.empty())
            return ContentIssues::Report(ContentIssue{file, "", std::move(problem)});
    SDL_Surface* decoded = IMG_Load(sprite->File().c_str());
    if (!decoded)
        return ContentIssues::Report(
            ContentIssue{file, "", std::string("does not decode: ") + IMG_GetError()});
    SDL_FreeSurface(decoded);
}

} // namespace Platform
