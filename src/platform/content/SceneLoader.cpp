#include "platform/content/SceneLoader.h"

#include "platform/content/ContentReader.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneLoadOperation.h"
#include "platform/content/SourcePointers.h"
#include "platform/runtime/BackgroundJob.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"

#include <algorithm>
#include <future>
#include <vector>

namespace Platform {
namespace {

// The emptied scenes leave the runtime a frame later, after their objects were destroyed.
Routine RetireScenes(std::vector<Scene*> scenes) {
    co_await NextFrame{};
    Runtime& runtime = Runtime::Current();
    for (Scene* scene : scenes) {
        const auto loaded = runtime.Scenes();
        if (std::find(loaded.begin(), loaded.end(), scene) != loaded.end() && scene != runtime.ActiveScene())
            runtime.UnloadScene(scene);
    }
}

// The file of a scene, or nothing with the reason.
std::optional<std::filesystem::path> SceneFile(std::string_view name, std::string& error) {
    std::optional<std::filesystem::path> file = Resources::Locate(name, error);
    if (file && file->extension() != ".json") {
        error = "the asset \"";
        error.append(name).append("\" is not a scene file");
        return std::nullopt;
    }
    return file;
}

// The roots of a parsed scene file, read and with their references resolved.
std::optional<std::vector<std::unique_ptr<GameObject>>>
ReadScene(const Content::ParsedFile& parsed, std::string& error, SourcePointers* pointers = nullptr) {
    if (!parsed.ok) {
        error = "the scene file " + parsed.file + " is broken";
        return std::nullopt;
    }
    Content::IssueSink sink(parsed.file);
    Content::ContentReader reader(sink);
    if (pointers)
        reader.RecordPointers(*pointers);
    auto roots = parsed.root.find("roots");
    for (const auto& [key, value] : parsed.root.items())
        if (key != "roots")
            sink.Report(Content::PointerTo("", key),
                        "unknown key \"" + key + "\" of a scene; expected \"roots\"");
    if (roots == parsed.root.end() || !roots->is_array()) {
        sink.Report("/roots", "expected a list of root objects");
        error = "the scene file " + parsed.file + " has no list of roots";
        return std::nullopt;
    }
    std::vector<std::unique_ptr<GameObject>> built;
    std::vector<GameObject*> scope;
    for (std::size_t i = 0; i < roots->size(); ++i)
        if (auto root = reader.ReadObject((*roots)[i], Content::PointerTo("/roots", i))) {
            scope.push_back(root.get());
            built.push_back(std::move(root));
        }
    reader.ResolveInScene(scope);
    return built;
}

// Builds the scene of a parsed file in place of the loaded scenes.
bool BuildScene(std::string_view name, const Content::ParsedFile& parsed, std::string& error) {
    auto read = ReadScene(parsed, error);
    if (!read)
        return false;
    std::vector<std::unique_ptr<GameObject>> built = std::move(*read);
    std::vector<GameObject*> scope;
    for (const auto& root : built)
        scope.push_back(root.get());

    Runtime& runtime = Runtime::Current();
    std::vector<Scene*> previous = runtime.Scenes();
    // The replaced objects go quiet at once, not at the end of the frame: nothing of the old
    // scene (a story tree, a countdown) may run on in the frame of the change, after the systems
    // it leans on were put to rest for it.
    std::vector<Ref<GameObject>> replaced;
    for (Scene* scene : previous)
        for (std::size_t i = 0; i < scene->RootCount(); ++i)
            replaced.emplace_back(scene->Root(i));
    for (const Ref<GameObject>& root : replaced)
        if (GameObject* live = root.Get()) {
            live->SetActive(false);
            Object::Destroy(live);
        }
    Scene* scene = runtime.CreateScene(std::string(name));
    runtime.SetActiveScene(scene);
    // Every root is in place before the first component wakes, as a scene loads as a whole.
    std::vector<bool> active;
    for (auto& root : built) {
        active.push_back(root->ActiveSelf());
        root->SetActive(false);
        scene->AddRoot(std::move(root));
    }
    for (std::size_t i = 0; i < scope.size(); ++i)
        if (active[i])
            scope[i]->SetActive(true);
    if (!previous.empty())
        runtime.Routines().Start(nullptr, RetireScenes(std::move(previous)));
    return true;
}

} // namespace

bool SceneLoader::LoadScene(std::string_view name) {
    std::string error;
    std::optional<std::filesystem::path> file = SceneFile(name, error);
    if (file && BuildScene(name, Content::Parse(*file, std::string(name) + ".json"), error))
        return true;
    ContentIssues::Report(ContentIssue{std::string(name), "", "the scene cannot be loaded: " + error});
    return false;
}

Routine SceneLoader::DriveLoad(std::shared_ptr<SceneLoadOperation> operation,
                               std::shared_ptr<std::future<Content::ParsedFile>> parsed) {
    // GCC 12 destroys an awaited condition twice, so the conditions capture nothing that
    // owns; the routine's parameters keep the load alive.
    co_await Until{[file = parsed.get()] { return BackgroundJobDone(*file); }};
    operation->progress_ = 0.9f;
    co_await Until{[load = operation.get()] { return load->allowSceneActivation; }};
    std::string error;
    if (BuildScene(operation->name_, parsed->get(), error)) {
        operation->progress_ = 1;
    } else {
        ContentIssues::Report(ContentIssue{operation->name_, "", "the scene cannot be loaded: " + error});
        operation->error_ = error;
    }
    operation->done_ = true;
}

std::shared_ptr<SceneLoadOperation> SceneLoader::LoadSceneAsync(std::string_view name) {
    auto operation = std::make_shared<SceneLoadOperation>();
    operation->name_ = std::string(name);
    std::string error;
    std::optional<std::filesystem::path> file = SceneFile(name, error);
    if (!file) {
        ContentIssues::Report(ContentIssue{std::string(name), "", "the scene cannot be loaded: " + error});
        operation->error_ = error;
        operation->done_ = true;
        return operation;
    }
    auto parsed = std::make_shared<std::future<Content::ParsedFile>>(StartBackgroundJob(
        [file = *file, shown = std::string(name) + ".json"] { return Content::Parse(file, shown); }));
    Runtime::Current().Routines().Start(nullptr, DriveLoad(operation, std::move(parsed)));
    return operation;
}

bool SceneLoader::CheckScene(std::string_view name, const RootVisit& eachRoot) {
    SourcePointers pointers;
    auto roots = ReadDetached(name, &pointers);
    if (!roots)
        return false;
    if (eachRoot)
        for (const auto& root : *roots)
            eachRoot(*root, pointers);
    return true;
}

Result<std::vector<std::unique_ptr<GameObject>>> SceneLoader::ReadDetached(std::string_view name,
                                                                           SourcePointers* pointers) {
    std::string error;
    std::optional<std::filesystem::path> file = SceneFile(name, error);
    if (!file) {
        ContentIssues::Report(ContentIssue{std::string(name), "", "the scene cannot be loaded: " + error});
        return Failure{error};
    }
    Content::ParsedFile parsed = Content::Parse(*file, std::string(name) + ".json");
    auto roots = ReadScene(parsed, error, pointers);
    if (!roots)
        return Failure{error};
    return std::move(*roots);
}

std::string SceneLoader::ActiveSceneName() {
    Scene* scene = Runtime::Exists() ? Runtime::Current().ActiveScene() : nullptr;
    return scene ? scene->Name() : std::string();
}

} // namespace Platform
