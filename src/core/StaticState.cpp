#include "core/StaticState.h"

#include <mutex>
#include <utility>
#include <vector>

namespace Kestrel {
namespace {

struct KeptEntry {
    StateLifetime lifetime;
    std::function<void()> restore;
};

// Made on first use: the statics that add themselves are made in no order the language fixes.
struct KeptRegistry {
    std::mutex lock;
    std::vector<KeptEntry> entries;
};

KeptRegistry& TheRegistry() {
    // A plain static: what it holds are the kept statics themselves.
    static KeptRegistry registry;
    return registry;
}

} // namespace

void StaticState::Reset(StateLifetime lifetime) {
    KeptRegistry& registry = TheRegistry();
    std::vector<KeptEntry> entries;
    {
        std::lock_guard guard(registry.lock);
        entries = registry.entries;
    }
    // Outside the lock: putting back a value may make a function's static, which adds itself.
    for (const KeptEntry& entry : entries)
        if (lifetime == StateLifetime::Run || entry.lifetime == lifetime)
            entry.restore();
}

void StaticState::Add(StateLifetime lifetime, std::function<void()> restore) {
    KeptRegistry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    registry.entries.push_back({lifetime, std::move(restore)});
}

} // namespace Kestrel
