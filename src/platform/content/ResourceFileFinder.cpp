#include "platform/content/ResourceFileFinder.h"

#include "platform/content/Resources.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/RegularFile.h"

#include <filesystem>

namespace Platform {

bool ResourceFileFinder::IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        start = end + 1;
    }
    return true;
}

FileResolver ResourceFileFinder::InFolder(std::string root, std::vector<std::string> extensions) {
    return [root = std::move(root), extensions = std::move(extensions)](std::string_view resourcePath) {
        if (!IsSafeResourcePath(resourcePath)) {
            Log::Warning("resource path refused, it could leave the resource folder: " +
                         std::string(resourcePath));
            return std::string();
        }
        const std::filesystem::path folder = root.empty() ? Resources::Root() : std::filesystem::path(root);
        for (const std::string& extension : extensions) {
            std::filesystem::path file = folder / std::string(resourcePath);
            file += extension;
            // As Resources::Locate does: the first name that holds anything decides.
            const FileStatus status = RegularFile::Check(file, LinkPolicy::Follow);
            if (status.fault == FileFault::Missing)
                continue;
            if (status.Ok() && Resources::IsInside(file, folder))
                return file.string();
            Log::Warning("resource file refused: " + file.string() + " " +
                         (status.Ok() ? "leads out of the resource folder through a link" : status.reason));
            return std::string();
        }
        return std::string();
    };
}

FileResolver ResourceFileFinder::Sprites(std::string root) {
    return InFolder(std::move(root), {".svg", ".png"});
}

FileResolver ResourceFileFinder::Sounds(std::string root) {
    return InFolder(std::move(root), {".wav", ".ogg"});
}

} // namespace Platform
