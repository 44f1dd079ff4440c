#pragma once

#include "platform/runtime/Result.h"

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class SourcePointers;
class GameObject;
class Routine;
class SceneLoadOperation;
namespace Content {
struct ParsedFile;
}

// Scene files of the resource folder: a scene named "Scenes/Main" is the file
// Scenes/Main.json, `{"roots": [objects…]}`. A loaded scene takes the place of the
// loaded ones: their objects are destroyed at the end of the frame (objects kept
// across loads stay), so a component may ask for a change from its own handler.
class SceneLoader {
public:
    // Builds the scene now; false (reported) when its file is missing or broken, and
    // the loaded scenes stay.
    static bool LoadScene(std::string_view name);
    // Parses the scene file on a worker thread; the scene is built on the main thread
    // once parsed and allowed to activate.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    using RootVisit = std::function<void(const GameObject& root, const SourcePointers& pointers)>;
    // Reads the scene file and builds it detached, reporting every problem; nothing is loaded.
    // `eachRoot` sees every built root, with where the scene's objects and components are written in the
    // file, before it is dropped.
    static bool CheckScene(std::string_view name, const RootVisit& eachRoot = {});
    // Reads the scene file and builds its roots detached, with the references between them
    // resolved, reporting every problem; nothing is loaded (the designer tools edit the roots).
    // With `pointers`, notes there where each object and component is written in the file.
    static Result<std::vector<std::unique_ptr<GameObject>>> ReadDetached(std::string_view name,
                                                                         SourcePointers* pointers = nullptr);
    // The name of the active scene; empty without one.
    static std::string ActiveSceneName();

private:
    static Routine DriveLoad(std::shared_ptr<SceneLoadOperation> operation,
                             std::shared_ptr<std::future<Content::ParsedFile>> parsed);
};

} // namespace Platform
