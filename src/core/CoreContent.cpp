#include "core/CoreContent.h"

#include "core/DelayPush.h"
#include "core/GameSystem.h"
#include "core/PlayerSystem.h"
#include "core/PoolSystem.h"
#include "core/ResourceSystem.h"
#include "core/SceneSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/OperationRegistry.h"

namespace Kestrel {

void RegisterCoreContent() {
    Platform::ComponentRegistry::Register<GameSystem>("GameSystem");
    Platform::ComponentRegistry::Register<ResourceSystem>("ResourceSystem");
    Platform::ComponentRegistry::Register<PoolSystem>("PoolSystem");
    Platform::ComponentRegistry::Register<SceneSystem>("SceneSystem");
    Platform::ComponentRegistry::Register<PlayerSystem>("PlayerSystem");
    Platform::ComponentRegistry::Register<DelayPush>("DelayPush");
    Platform::OperationRegistry::Register(Platform::Operation{
        "SceneSystem", "LoadScene", Platform::ArgumentKind::String, Platform::OperationTarget::Static,
        [](Platform::Object*, const Platform::CallArgument& arg) {
            SceneSystem::LoadScene(std::get<std::string>(arg));
        }});
}

} // namespace Kestrel
