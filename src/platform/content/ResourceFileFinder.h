#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Maps a resource path (no extension, `/`-separated, e.g. "UI/Sprite/门") to the file that holds
// it; the empty string when there is none.
using FileResolver = std::function<std::string(std::string_view resourcePath)>;

class ResourceFileFinder {
public:
    // Looks for the path under `root` with each extension in turn (".svg", ".png", …); an empty
    // root is the resource folder as it is set when a file is looked up (Resources::Root).
    // A path that could leave the folder (absolute, "..", a drive or backslash) finds nothing, and
    // so does, with a warning, a file that is not a regular file or a link leading out of the folder.
    static FileResolver InFolder(std::string root, std::vector<std::string> extensions);
    // Sprites: ".svg", else ".png".
    static FileResolver Sprites(std::string root = {});
    // Sounds: ".wav", else ".ogg".
    static FileResolver Sounds(std::string root = {});
    static bool IsSafeResourcePath(std::string_view resourcePath);
};

} // namespace Platform
