#pragma once

#include "platform/runtime/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// What a pass over the resource folder found; files are named relative to the folder.
struct FormatReport {
    int files = 0;
    // Files whose text is not the canonical one (and were rewritten, when asked).
    std::vector<std::string> differing;
    // "file: why" for each file that could not be formatted; its text is left as it was.
    std::vector<std::string> failures;
};

// The templates, scenes and records of the resource folder in the canonical form of ContentWriter.
class ContentFormatter {
public:
    // The resource paths of the folder's templates, scenes (under "Scenes/") and records: its .json files.
    static std::vector<std::string> Files();
    // The canonical text of the template, scene or record at `path`. It fails when loading reports a
    // problem, since the text of what was read would leave out what was not. Loads every asset anew.
    static Result<std::string> Canonical(std::string_view path);
    // Compares every file with its canonical text; with `rewrite`, replaces the text of each that differs.
    static FormatReport FormatFolder(bool rewrite);
    // Replaces the text of the file at `path` (a resource path; its .json file), writing beside it
    // and moving the new text over it, so that a failed write leaves the old text.
    static Result<> Replace(std::string_view path, const std::string& text);
};

} // namespace Platform
