#pragma once

#include "platform/content/Asset.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class GameObject;
class ResourceRequest;
class Template;
namespace Content {
struct ParsedFile;
}

// The resource folder: assets by resource path ("UI/Form/UIFormBag" is the file
// UI/Form/UIFormBag.json of the folder). A path never leaves the folder. Assets are
// loaded once and shared; templates are handed out as deep copies. Main thread only,
// except where said. Problems of content files go to ContentIssues.
class Resources {
public:
    // Makes an asset from a file of a registered extension other than ".json".
    using FileLoader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file)>;

    // The folder; "content" in the working directory until set. Setting it forgets every loaded asset.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // Whether `path` is a well-formed resource path (relative, no "." or ".." parts, no
    // empty parts); the reason in `error` when it is not.
    static bool IsValidPath(std::string_view path, std::string& error);
    // The file of a resource path, or nothing (with the reason) when it is invalid or missing, or
    // refused: not a regular file (a pipe, a device, a folder), or a link leading out of the folder.
    static std::optional<std::filesystem::path> Locate(std::string_view path, std::string& error);
    // Whether anything is at one of the path's file names, usable or not: tells a file that
    // Locate refuses from a missing one.
    static bool HasFile(std::string_view path);
    // Whether files of `extension` (".json", ".svg", …) are content: JSON or a registered kind.
    static bool IsContentExtension(std::string_view extension);
    // Whether `file`, its links followed, lies inside `folder`.
    static bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder);
    // The resource path of a file inside the folder ("Data/Item/钥匙" for …/Data/Item/钥匙.json).
    static std::string PathOf(const std::filesystem::path& file);

    // Files of `extension` (".svg", ".png", ".wav", …) load through `loader`; the UI toolkit
    // and the sound back end replace the built-in sprite and sound records this way.
    static void RegisterFileKind(std::string extension, FileLoader loader);

    // The shared asset at `path`; nothing when no file is there (no log) or when it is
    // broken (reported).
    static std::shared_ptr<Asset> LoadAsset(std::string_view path);
    template <class T> static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(LoadAsset(path));
    }
    // Every asset under `folder` and its subfolders, in path order.
    static std::vector<std::shared_ptr<Asset>> LoadAllAssets(std::string_view folder);
    template <class T> static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> found;
        for (auto& asset : LoadAllAssets(folder))
            if (auto typed = std::dynamic_pointer_cast<T>(asset))
                found.push_back(std::move(typed));
        return found;
    }
    // Starts loading `path`: the file is read and parsed on a worker thread, the asset is
    // built on the main thread when the request is polled.
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path);

    // A detached deep copy of `original` and its children. References inside the copied
    // tree point into the copy; references outside it are kept.
    static std::unique_ptr<GameObject> Clone(const GameObject& original);
    // A copy of the template at `path` as the last child of `parent`, or as a root of the
    // active scene; nullptr when there is no such template. Its components wake once it is in place.
    static GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);
    // A copy of a loaded template, placed the same way.
    static GameObject* Instantiate(const Template& asset, GameObject* parent = nullptr);
    // A copy of a live object, placed the same way.
    static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // The live copies of the template at `path` that Instantiate made, idle ones included, in the
    // order made: what a new version of the file changes.
    static std::vector<GameObject*> CopiesOf(std::string_view path);
    // Places a detached tree under `parent` or as a root of the active scene.
    static GameObject* Place(std::unique_ptr<GameObject> tree, GameObject* parent);

    // Forgets every loaded asset (live copies are not affected).
    static void Unload();
    // The loaded assets, taken out of the way so that loads read the files afresh (a check of
    // files that changed under a running game), and put back when the game goes on with them:
    // what was loaded meanwhile is forgotten then.
    struct LoadedAssets {
        std::map<std::string, std::shared_ptr<Asset>, std::less<>> assets;
    };
    static LoadedAssets TakeLoaded();
    static void PutBack(LoadedAssets loaded);
    // Forgets assets taken aside, as Unload forgets the loaded ones.
    static void LetGo(LoadedAssets loaded);
    // Changes whenever the loaded assets are forgotten (a new folder, Unload): what was read of
    // the folder under one number may be kept until it changes.
    static unsigned Generation();

private:
    friend class ResourceRequest;
    static std::shared_ptr<Asset> Cached(std::string_view path, bool& known);
    static std::shared_ptr<Asset> Build(std::string_view path, const Content::ParsedFile& parsed);
    // Empties the cache (TakeApart) and changes the generation.
    static void ForgetCache();
    // Empties `assets`, taking their templates apart so that cycles between them are freed.
    static void TakeApart(std::map<std::string, std::shared_ptr<Asset>, std::less<>>& assets);
};

} // namespace Platform
