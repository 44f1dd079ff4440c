#pragma once

#include "core/KeptStatic.h"
#include "core/SceneType.h"
#include "core/Singleton.h"
#include "platform/content/SceneLoadOperation.h"
#include "platform/runtime/Routine.h"

#include <memory>
#include <string>

namespace Kestrel {

// Changes scenes through the loading scene: every system rests during the change and
// wakes again once the target scene is active.
class SceneSystem : public Singleton<SceneSystem> {
public:
    inline static const std::string LoadingSceneName = "Scenes/Load";
    inline static RunState<SceneType> Type = SceneType::UI;

    std::string TargetSceneName;
    bool isLoading = false;
    std::shared_ptr<Platform::SceneLoadOperation> async;
    bool IscLoadComplere = false;

    // Requests a change to the scene file `sceneName` ("Scenes/Main"); dropped while a change is under way.
    static void LoadScene(std::string sceneName, SceneType type = SceneType::UI);
    static void LoadBefor();
    static void LoadEndBefor();
    static void LoadEnd();

private:
    Platform::Routine Loading();
};

} // namespace Kestrel
