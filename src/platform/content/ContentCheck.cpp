#include "platform/content/ContentCheck.h"

#include "platform/content/ContentIssues.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneLoader.h"
#include "platform/content/Template.h"

#include <filesystem>
#include <map>
#include <set>
#include <vector>

namespace Platform {
namespace {

std::map<std::type_index, ContentCheck::ObjectCheck>& ObjectChecks() {
    static std::map<std::type_index, ContentCheck::ObjectCheck> checks;
    return checks;
}

std::map<std::string, ContentCheck::FolderCheckMaker>& FolderCheckMakers() {
    static std::map<std::string, ContentCheck::FolderCheckMaker> makers;
    return makers;
}

using FolderChecks = std::vector<std::unique_ptr<FolderCheck>>;

void CheckObjects(const GameObject& object, const std::string& file, const SourcePointers* pointers,
                  const FolderChecks& folderChecks) {
    const ComponentCheckSite site{file, &object, object.Path(), pointers};
    for (const auto& [kind, check] : ObjectChecks())
        check(object, site);
    for (const auto& check : folderChecks)
        check->Object(object, site);
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        CheckObjects(*object.Child(i), file, pointers, folderChecks);
}

} // namespace

void ContentCheck::AddObjectCheck(std::type_index kind, ObjectCheck check) {
    ObjectChecks()[kind] = std::move(check);
}

void ContentCheck::RegisterFolderCheck(const std::string& name, FolderCheckMaker make) {
    FolderCheckMakers()[name] = std::move(make);
}

void ContentCheck::CheckTree(const GameObject& root, const std::string& file,
                             const SourcePointers* pointers) {
    CheckObjects(root, file, pointers, {});
}

int ContentCheck::CheckFolder() {
    namespace fs = std::filesystem;
    std::set<std::string> files;
    std::error_code failed;
    // Every name of a content kind, whatever is at it: a pipe, a device or a folder there is
    // refused by the game and reported here. Other files (notes) are not content.
    for (auto it = fs::recursive_directory_iterator(Resources::Root(), failed); !failed && it != fs::end(it);
         it.increment(failed))
        if (Resources::IsContentExtension(it->path().extension().string()))
            files.insert(it->path().generic_string());
    FolderChecks folderChecks;
    for (const auto& [name, make] : FolderCheckMakers())
        folderChecks.push_back(make());
    std::set<std::string> checked;
    std::set<std::string> refused;
    for (const std::string& file : files) {
        const std::string extension = fs::path(file).extension().string();
        const std::string path = Resources::PathOf(file);
        std::string why;
        std::optional<fs::path> reached = Resources::Locate(path, why);
        // The game cannot load what Locate refuses (a link leading out of the folder, a special
        // file, a control character in the name): the reason is reported once for its path.
        if (!reached) {
            if (refused.insert(path).second)
                ContentIssues::Report(ContentIssue{path + extension, "", why});
            continue;
        }
        if (reached->extension().string() != extension) {
            ContentIssues::Report(ContentIssue{
                Resources::PathOf(file) + extension, "",
                "shares the resource path \"" + path + "\" with " + Resources::PathOf(*reached) +
                    reached->extension().string() + ", which is the one loaded; rename one of them"});
            continue;
        }
        if (!checked.insert(path).second)
            continue;
        const std::string shown = path + extension;
        if (path.starts_with("Scenes/") && extension == ".json") {
            int roots = 0;
            const bool read =
                SceneLoader::CheckScene(path, [&](const GameObject& root, const SourcePointers& pointers) {
                    ++roots;
                    CheckObjects(root, shown, &pointers, folderChecks);
                });
            if (read && roots == 0)
                ContentIssues::Report(
                    ContentIssue{shown, "/roots", "the scene holds no object: loading it shows nothing"});
        } else if (const std::shared_ptr<Asset> loaded = Resources::LoadAsset(path)) {
            if (const auto* tree = dynamic_cast<const Template*>(loaded.get())) {
                if (tree->Root())
                    CheckObjects(*tree->Root(), shown, &tree->Pointers(), folderChecks);
            } else {
                for (const auto& check : folderChecks)
                    check->Asset(*loaded, shown);
            }
        }
    }
    for (const auto& check : folderChecks)
        check->Finish();
    return static_cast<int>(checked.size());
}

} // namespace Platform
