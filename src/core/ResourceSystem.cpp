#include "core/ResourceSystem.h"

#include "platform/ResourceRequest.h"
#include "platform/Routine.h"
#include "platform/Runtime.h"

namespace Kestrel {
namespace {

Platform::Routine AwaitLoad(std::shared_ptr<Platform::ResourceRequest> request,
                            std::function<void(std::shared_ptr<Platform::Asset>)> done) {
    // A named wait: GCC 12 destroys a temporary awaited with a capturing lambda twice.
    Platform::Until loaded{[request] { return request->IsDone(); }};
    co_await std::move(loaded);
    done(request->GetAsset());
}

} // namespace

void ResourceSystem::StartLoad(std::string_view path,
                               std::function<void(std::shared_ptr<Platform::Asset>)> done) {
    // Without a live resource system the load still finishes, on a routine of its own.
    ResourceSystem* owner = IsInitialized() ? Instance() : nullptr;
    Platform::Runtime::Current().Routines().Start(
        owner, AwaitLoad(Platform::Resources::LoadAsync(path), std::move(done)));
}

} // namespace Kestrel
