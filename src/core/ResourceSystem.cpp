#include "core/ResourceSystem.h"

#include "platform/content/ResourceRequest.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Runtime.h"

namespace Kestrel {
namespace {

Platform::Routine AwaitLoad(std::shared_ptr<Platform::ResourceRequest> request,
                            std::function<void(std::shared_ptr<Platform::Asset>)> done) {
    // GCC 12 destroys the awaited condition twice, so it captures nothing that owns; the
    // routine's parameter keeps the request alive.
    co_await Platform::Until{[raw = request.get()] { return raw->IsDone(); }};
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
