#include "game/ContentReload.h"

#include "data/DataSystem.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneLoader.h"
#include "platform/content/TreePatch.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace Kestrel {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool IsTree(const fs::path& file) {
    return file.extension() == ".json";
}

// The resource path of a file relative to the folder: "UI/Form/UIFormBag" for "UI/Form/UIFormBag.json".
std::string ResourcePathOf(const std::string& file) {
    return fs::path(file).replace_extension().generic_string();
}

} // namespace

ContentReload::ContentReload() {
    const fs::path& root = Platform::Resources::Root();
    std::error_code failed;
    for (auto it = fs::recursive_directory_iterator(root, failed); !failed && it != fs::end(it);
         it.increment(failed))
        if (it->is_regular_file() && IsTree(it->path()))
            texts_[it->path().lexically_relative(root).generic_string()] = ReadText(it->path());
}

void ContentReload::Apply(const std::vector<std::string>& changed) {
    const fs::path& root = Platform::Resources::Root();
    std::set<std::string> changedAssets;
    for (const std::string& file : changed)
        changedAssets.insert(ResourcePathOf(file));
    // Every tree the game runs is looked at: one that did not change may name a record that did.
    std::map<std::string, std::string> now;
    for (const auto& [file, before] : texts_)
        now[file] = ReadText(root / file);
    for (const std::string& file : changed)
        if (IsTree(file) && fs::is_regular_file(root / file))
            now[file] = ReadText(root / file);
    if (DataSystem* data = DataSystem::Instance())
        data->ReadRecords();
    Platform::Scene* scene = Platform::Runtime::Current().ActiveScene();
    for (const auto& [file, after] : now) {
        const auto known = texts_.find(file);
        const std::string& before = known != texts_.end() ? known->second : after;
        const std::string path = ResourcePathOf(file);
        if (path.starts_with("Scenes/")) {
            if (scene && scene->Name() == path)
                Platform::TreePatch::ApplyToScene(*scene, file, before, after, changedAssets);
        } else if (const std::vector<Platform::GameObject*> copies = Platform::Resources::CopiesOf(path);
                   !copies.empty()) {
            Platform::TreePatch::ApplyToCopies(copies, file, before, after, changedAssets);
        }
    }
    texts_ = std::move(now);
    // A story's tree runs from its start: a new one taking over mid-game would tell the opening again.
    for (const std::string& file : changed)
        if (file.starts_with("Story/"))
            Platform::Log::Info(file + ": the changed story is told from the next new game on");
    std::string names;
    for (const std::string& file : changed)
        names += (names.empty() ? "" : ", ") + file;
    Platform::Log::Info("reloaded " + names);
}

} // namespace Kestrel
