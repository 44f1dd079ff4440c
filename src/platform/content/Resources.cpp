#include "platform/content/Resources.h"

#include "platform/content/AssetRegistry.h"
#include "platform/content/AudioClip.h"
#include "platform/content/ContentIssues.h"
#include "platform/content/ContentReader.h"
#include "platform/content/MediaLimits.h"
#include "platform/content/ResourceRequest.h"
#include "platform/content/Sprite.h"
#include "platform/content/Template.h"
#include "platform/content/TreeCloner.h"
#include "platform/runtime/BackgroundJob.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/RegularFile.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"

#include <algorithm>
#include <array>
#include <future>
#include <map>
#include <set>

#include <fcntl.h>
#include <unistd.h>

namespace Platform {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<Asset> Refuse(const fs::path& file, const std::string& why) {
    ContentIssues::Report(ContentIssue{Resources::PathOf(file) + file.extension().string(), "", why});
    return nullptr;
}

struct State {
    fs::path root = "content";
    // A null entry marks a broken file, reported once.
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> cache;
    std::vector<std::pair<std::string, Resources::FileLoader>> loaders;
    unsigned generation = 0;
    // The copies that Instantiate made of each template, by resource path.
    std::map<std::string, std::vector<Ref<GameObject>>, std::less<>> copies;

    State() {
        // Pictures and sounds whose headers declare more than the limits are refused before anything
        // decodes them; an unreadable header is the decoder's to report when the file is used.
        auto sprite = [](const fs::path& file) -> std::shared_ptr<Asset> {
            if (const Result<ImageSize> size = MediaLimits::ReadImageSize(file))
                if (const Result<> within = MediaLimits::CheckImageSize(*size); !within)
                    return Refuse(file, within.error());
            return std::make_shared<Sprite>(file.string());
        };
        auto sound = [](const fs::path& file) -> std::shared_ptr<Asset> {
            if (const Result<SoundFormat> format = MediaLimits::ReadSoundFormat(file))
                if (const Result<> within = MediaLimits::CheckSoundFormat(*format); !within)
                    return Refuse(file, within.error());
            return std::make_shared<AudioClip>(file.string());
        };
        loaders = {{".svg", sprite}, {".png", sprite}, {".wav", sound}, {".ogg", sound}};
    }
};

// Never destroyed: cached templates hold objects of the object registry, which must outlive them.
State& S() {
    static State* state = new State;
    return *state;
}

// Where `path` leads, its links followed. The kernel resolves the whole path in one open and names
// what it reached; weakly_canonical, which also serves paths that do not exist, asks once per part.
fs::path Resolved(const fs::path& path, std::error_code& error) {
#if defined(__linux__)
    if (const int descriptor = open(path.c_str(), O_PATH | O_CLOEXEC); descriptor >= 0) {
        std::array<char, 4096> target{};
        const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
        const ssize_t length = readlink(link.c_str(), target.data(), target.size());
        close(descriptor);
        if (length > 0 && static_cast<std::size_t>(length) < target.size()) {
            error.clear();
            return fs::path(std::string(target.data(), static_cast<std::size_t>(length)));
        }
    }
#elif defined(__EMSCRIPTEN__)
    // The page's file system (the packed content, the save folder) holds no links, so a path leads
    // where it reads; asking it part by part costs most of a millisecond a path there.
    fs::path absolute = fs::absolute(path, error).lexically_normal();
    if (!error)
        return absolute.has_filename() ? absolute : absolute.parent_path();
#endif
    return fs::weakly_canonical(path, error);
}

// ".json", then the registered kinds in the order they are looked for.
std::vector<std::string> ContentExtensions() {
    std::vector<std::string> extensions{".json"};
    for (const auto& [extension, loader] : S().loaders)
        extensions.push_back(extension);
    return extensions;
}

std::string Extensions() {
    std::string list;
    for (const std::string& extension : ContentExtensions())
        list += (list.empty() ? "" : ", ") + extension;
    return list;
}

} // namespace

struct ResourceRequest::Parsing {
    std::future<Content::ParsedFile> parsed;
};

ResourceRequest::ResourceRequest() = default;
ResourceRequest::~ResourceRequest() = default;

void Resources::ForgetCache() {
    TakeApart(S().cache);
    ++S().generation;
}

// Cached templates may refer to each other, and to themselves, through their components' fields: a
// cycle of shared assets that clearing the cache alone would never free. Their trees are taken
// apart first; a template still held elsewhere is left without its tree.
void Resources::TakeApart(std::map<std::string, std::shared_ptr<Asset>, std::less<>>& assets) {
    std::vector<std::unique_ptr<GameObject>> trees;
    for (auto& [path, asset] : assets)
        if (auto* cached = dynamic_cast<Template*>(asset.get()); cached && cached->root_)
            trees.push_back(std::move(cached->root_));
    assets.clear();
    trees.clear();
}

void Resources::SetRoot(fs::path root) {
    S().root = std::move(root);
    ForgetCache();
}

const fs::path& Resources::Root() {
    return S().root;
}

bool Resources::IsValidPath(std::string_view path, std::string& error) {
    const std::string quoted = "resource path \"" + std::string(path) + "\"";
    if (path.empty()) {
        error = "the resource path is empty";
        return false;
    }
    if (path.front() == '/' || path.front() == '\\' || (path.size() > 1 && path[1] == ':')) {
        error = quoted + " is absolute; resource paths are relative to the resource folder";
        return false;
    }
    if (path.find('\\') != std::string_view::npos) {
        error = quoted + " contains '\\'; resource paths separate folders with '/'";
        return false;
    }
    for (char c : path)
        if (static_cast<unsigned char>(c) < 0x20) {
            error = quoted + " contains a control character";
            return false;
        }
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, slash - start);
        if (part == "..") {
            error = quoted + " leaves the resource folder (\"..\")";
            return false;
        }
        if (part.empty() || part == ".") {
            error = quoted + " has an empty or \".\" part";
            return false;
        }
        start = slash + 1;
    }
    return true;
}

std::optional<fs::path> Resources::Locate(std::string_view path, std::string& error) {
    if (!IsValidPath(path, error))
        return std::nullopt;
    std::optional<fs::path> file;
    // The first name that holds anything decides: a pipe, a device or a folder there is refused
    // (opening it could wait for ever), not passed over for a file of the next kind.
    for (const std::string& extension : ContentExtensions()) {
        const fs::path candidate = S().root / (std::string(path) + extension);
        const FileStatus status = RegularFile::Check(candidate, LinkPolicy::Follow);
        if (status.fault == FileFault::Missing)
            continue;
        if (!status.Ok()) {
            error = "resource path \"" + std::string(path) + "\": " + std::string(path) + extension + " " +
                    status.reason;
            return std::nullopt;
        }
        file = candidate;
        break;
    }
    if (!file) {
        error = "missing asset \"" + std::string(path) + "\": no file of it (" + Extensions() +
                ") in the resource folder";
        if (IsContentExtension(fs::path(std::string(path)).extension().string()))
            error += "; resource paths have no extension";
        return std::nullopt;
    }
    if (!IsInside(*file, S().root)) {
        error = "resource path \"" + std::string(path) + "\" leads out of the resource folder through a link";
        return std::nullopt;
    }
    return file;
}

bool Resources::IsContentExtension(std::string_view extension) {
    const std::vector<std::string> extensions = ContentExtensions();
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

bool Resources::HasFile(std::string_view path) {
    std::string invalid;
    if (!IsValidPath(path, invalid))
        return false;
    for (const std::string& extension : ContentExtensions()) {
        std::error_code error;
        if (fs::exists(fs::symlink_status(S().root / (std::string(path) + extension), error)))
            return true;
    }
    return false;
}

bool Resources::IsInside(const fs::path& file, const fs::path& folder) {
    std::error_code error;
    const fs::path canonicalFolder = Resolved(folder, error);
    if (error)
        return false;
    const fs::path canonicalFile = Resolved(file, error);
    if (error)
        return false;
    auto [r, f] = std::mismatch(canonicalFolder.begin(), canonicalFolder.end(), canonicalFile.begin(),
                                canonicalFile.end());
    return r == canonicalFolder.end();
}

std::string Resources::PathOf(const fs::path& file) {
    // By the file's name in the folder, not by where a link at that name leads.
    fs::path relative = file.lexically_normal().lexically_relative(S().root.lexically_normal());
    if (relative.empty())
        relative = file;
    relative.replace_extension();
    return relative.generic_string();
}

void Resources::RegisterFileKind(std::string extension, FileLoader loader) {
    auto& loaders = S().loaders;
    auto it =
        std::find_if(loaders.begin(), loaders.end(), [&](const auto& l) { return l.first == extension; });
    if (it != loaders.end())
        it->second = std::move(loader);
    else
        loaders.emplace_back(std::move(extension), std::move(loader));
}

std::shared_ptr<Asset> Resources::Cached(std::string_view path, bool& known) {
    auto it = S().cache.find(path);
    known = it != S().cache.end();
    return known ? it->second : nullptr;
}

std::shared_ptr<Asset> Resources::LoadAsset(std::string_view path) {
    bool known = false;
    if (auto cached = Cached(path, known); known)
        return cached;
    std::string error;
    std::optional<fs::path> file = Locate(path, error);
    if (!file)
        return nullptr;
    if (file->extension() != ".json") {
        auto loader = std::find_if(S().loaders.begin(), S().loaders.end(),
                                   [&](const auto& l) { return l.first == file->extension().string(); });
        std::shared_ptr<Asset> asset = loader->second(*file);
        if (asset)
            asset->path_ = std::string(path);
        S().cache.emplace(std::string(path), asset);
        return asset;
    }
    return Build(path, Content::Parse(*file, std::string(path) + ".json"));
}

std::shared_ptr<Asset> Resources::Build(std::string_view path, const Content::ParsedFile& parsed) {
    const std::string key(path);
    if (!parsed.ok) {
        S().cache[key] = nullptr;
        return nullptr;
    }
    Content::IssueSink sink(parsed.file);
    Content::ContentReader reader(sink);
    const Content::Json& root = parsed.root;
    if (auto type = root.find("type"); type != root.end()) {
        const AssetKind* kind = type->is_string() ? AssetRegistry::Find(type->get<std::string>()) : nullptr;
        if (!kind) {
            sink.Report("/type", type->is_string()
                                     ? "unknown record type \"" + type->get<std::string>() + "\""
                                     : "expected a record type name, found " + Content::Describe(*type));
            S().cache[key] = nullptr;
            return nullptr;
        }
        std::shared_ptr<Asset> record = kind->create();
        record->path_ = key;
        // Entered before its fields are read, so that records referring to each other find it.
        S().cache[key] = record;
        reader.ReadFields(
            root, "", [&](FieldVisitor& v) { kind->fields(*record, v); }, {"type"}, nullptr);
        return record;
    }
    auto asset = std::make_shared<Template>();
    asset->path_ = key;
    S().cache[key] = asset;
    reader.RecordPointers(asset->pointers_);
    asset->root_ = reader.ReadTemplate(root);
    return asset;
}

std::vector<std::shared_ptr<Asset>> Resources::LoadAllAssets(std::string_view folder) {
    std::vector<std::shared_ptr<Asset>> assets;
    std::string error;
    if (!folder.empty() && !IsValidPath(folder, error)) {
        Log::Error(error);
        return assets;
    }
    const fs::path directory = folder.empty() ? S().root : S().root / std::string(folder);
    std::error_code failed;
    if (!fs::is_directory(directory, failed) || !IsInside(directory, S().root))
        return assets;
    std::set<std::string> paths;
    for (auto it = fs::recursive_directory_iterator(directory, failed); !failed && it != fs::end(it);
         it.increment(failed)) {
        if (!it->is_regular_file(failed))
            continue;
        if (IsContentExtension(it->path().extension().string()))
            paths.insert(PathOf(it->path()));
    }
    for (const std::string& path : paths)
        if (auto asset = LoadAsset(path))
            assets.push_back(std::move(asset));
    return assets;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path) {
    auto request = std::make_shared<ResourceRequest>();
    request->path_ = std::string(path);
    bool known = false;
    std::shared_ptr<Asset> cached = Cached(path, known);
    std::string error;
    std::optional<fs::path> file = known ? std::nullopt : Locate(path, error);
    if (known || !file || file->extension() != ".json") {
        request->asset_ = known ? cached : file ? LoadAsset(path) : nullptr;
        request->done_ = true;
        return request;
    }
    request->parsing_ = std::make_unique<ResourceRequest::Parsing>();
    request->parsing_->parsed = StartBackgroundJob(
        [file = *file, name = std::string(path) + ".json"] { return Content::Parse(file, name); });
    return request;
}

bool ResourceRequest::IsDone() {
    if (done_)
        return true;
    if (!BackgroundJobDone(parsing_->parsed))
        return false;
    Content::ParsedFile parsed = parsing_->parsed.get();
    parsing_.reset();
    bool known = false;
    std::shared_ptr<Asset> cached = Resources::Cached(path_, known);
    asset_ = known ? cached : Resources::Build(path_, parsed);
    done_ = true;
    return true;
}

std::unique_ptr<GameObject> Resources::Clone(const GameObject& original) {
    Content::TreeCloner cloner;
    return cloner.Clone(original);
}

GameObject* Resources::Place(std::unique_ptr<GameObject> tree, GameObject* parent) {
    if (parent)
        return parent->AddChild(std::move(tree));
    Scene* scene = Runtime::Exists() ? Runtime::Current().ActiveScene() : nullptr;
    if (!scene) {
        Log::Error("Cannot place " + tree->Name() + ": there is no active scene");
        return nullptr;
    }
    return scene->AddRoot(std::move(tree));
}

GameObject* Resources::Instantiate(std::string_view path, GameObject* parent) {
    std::shared_ptr<Template> asset = Load<Template>(path);
    return asset ? Instantiate(*asset, parent) : nullptr;
}

GameObject* Resources::Instantiate(const Template& asset, GameObject* parent) {
    if (!asset.Root())
        return nullptr;
    GameObject* copy = Place(Clone(*asset.Root()), parent);
    if (copy) {
        // Copies that are gone are dropped as new ones come, so that the list stays as long as
        // the live ones.
        std::vector<Ref<GameObject>>& made = S().copies[asset.AssetPath()];
        std::erase_if(made, [](const Ref<GameObject>& earlier) { return !earlier; });
        made.emplace_back(copy);
    }
    return copy;
}

std::vector<GameObject*> Resources::CopiesOf(std::string_view path) {
    std::vector<GameObject*> live;
    if (const auto made = S().copies.find(path); made != S().copies.end())
        for (const Ref<GameObject>& copy : made->second)
            if (GameObject* object = copy.Get())
                live.push_back(object);
    return live;
}

GameObject* Resources::Instantiate(const GameObject& original, GameObject* parent) {
    return Place(Clone(original), parent);
}

void Resources::Unload() {
    ForgetCache();
}

Resources::LoadedAssets Resources::TakeLoaded() {
    LoadedAssets taken{std::move(S().cache)};
    S().cache.clear();
    ++S().generation;
    return taken;
}

void Resources::PutBack(LoadedAssets loaded) {
    ForgetCache();
    S().cache = std::move(loaded.assets);
}

void Resources::LetGo(LoadedAssets loaded) {
    TakeApart(loaded.assets);
}

unsigned Resources::Generation() {
    return S().generation;
}

} // namespace Platform
