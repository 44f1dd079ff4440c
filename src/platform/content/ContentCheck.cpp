#include "platform/content/ContentCheck.h"

#include "platform/content/ContentIssues.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneLoader.h"

#include <filesystem>
#include <set>

namespace Platform {

int ContentCheck::CheckFolder() {
    namespace fs = std::filesystem;
    std::set<std::string> files;
    std::error_code failed;
    for (auto it = fs::recursive_directory_iterator(Resources::Root(), failed); !failed && it != fs::end(it);
         it.increment(failed))
        if (it->is_regular_file(failed))
            files.insert(it->path().generic_string());
    std::set<std::string> checked;
    for (const std::string& file : files) {
        const std::string extension = fs::path(file).extension().string();
        const std::string path = Resources::PathOf(file);
        std::string unused;
        // Only files that a resource path can reach are content (notes are not).
        std::optional<fs::path> reached = Resources::Locate(path, unused);
        if (!reached)
            continue;
        if (reached->extension().string() != extension) {
            ContentIssues::Report(ContentIssue{
                Resources::PathOf(file) + extension, "",
                "shares the resource path \"" + path + "\" with " + Resources::PathOf(*reached) +
                    reached->extension().string() + ", which is the one loaded; rename one of them"});
            continue;
        }
        if (!checked.insert(path).second)
            continue;
        if (path.starts_with("Scenes/") && extension == ".json")
            SceneLoader::CheckScene(path);
        else
            Resources::LoadAsset(path);
    }
    return static_cast<int>(checked.size());
}

} // namespace Platform
