#include "core/SceneSystem.h"

#include "core/GameSystem.h"
#include "platform/content/SceneLoader.h"
#include "platform/runtime/Log.h"

namespace Kestrel {

void SceneSystem::LoadScene(std::string sceneName, SceneType type) {
    SceneSystem* self = Instance();
    if (!self) {
        Platform::Log::Warning("SceneSystem.LoadScene without a scene system: " + sceneName);
        return;
    }
    if (self->isLoading)
        return;
    self->isLoading = true;
    Type = type;
    Platform::Log::Debug("SceneSystem.LoadScene: the game moves to " + sceneName);
    self->TargetSceneName = std::move(sceneName);
    self->StartRoutine(self->Loading());
    if (auto save = GameSystem::Composition().saveState)
        save();
}

void SceneSystem::LoadBefor() {
    Platform::Log::Debug("SceneSystem.LoadBefor: the systems rest while the loading scene shows");
    if (GameSystem* root = GameSystem::Instance())
        root->Recycle();
}

void SceneSystem::LoadEndBefor() {
    Platform::Log::Debug(
        "SceneSystem.LoadEndBefor: the new scene is active; its systems wake in the next frame");
}

void SceneSystem::LoadEnd() {
    Platform::Log::Debug("SceneSystem.LoadEnd: the systems wake in the new scene");
    if (GameSystem* root = GameSystem::Instance())
        root->Inited();
}

Platform::Routine SceneSystem::Loading() {
    LoadBefor();
    Platform::SceneLoader::LoadScene(LoadingSceneName);
    co_await Platform::NextFrame{};
    async = Platform::SceneLoader::LoadSceneAsync(TargetSceneName);
    async->allowSceneActivation = false;
    while (!async->IsDone()) {
        if (async->Progress() < 0.9f) {
            co_await Platform::Seconds{0.1};
            co_await Platform::NextFrame{};
        } else {
            async->allowSceneActivation = true;
            co_await Platform::NextFrame{};
        }
    }
    // A target that cannot be loaded was reported by the loader; the systems wake on the
    // loading scene rather than resting forever, and a later request can try again.
    LoadEndBefor();
    co_await Platform::NextFrame{};
    LoadEnd();
    isLoading = false;
}

} // namespace Kestrel
