#include "platform/runtime/Object.h"

#include "platform/runtime/Runtime.h"

#include <cassert>
#include <vector>

namespace Platform {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Slot 0 is never handed out so that a zero handle stays null.
struct Registry {
    std::vector<Slot> slots{Slot{}};
    std::vector<std::uint32_t> freeSlots;
};

Registry& Objects() {
    static Registry registry;
    return registry;
}

} // namespace

Object::Object() {
    Registry& registry = Objects();
    std::uint32_t index;
    if (!registry.freeSlots.empty()) {
        index = registry.freeSlots.back();
        registry.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(registry.slots.size());
        registry.slots.push_back(Slot{});
    }
    registry.slots[index].object = this;
    handle_ = Handle{index, registry.slots[index].generation};
}

Object::~Object() {
    Registry& registry = Objects();
    Slot& slot = registry.slots[handle_.index];
    slot.object = nullptr;
    if (++slot.generation == 0)
        slot.generation = 1;
    registry.freeSlots.push_back(handle_.index);
}

Object* Object::Resolve(Handle handle) {
    if (handle.generation == 0)
        return nullptr;
    const Registry& registry = Objects();
    if (handle.index >= registry.slots.size())
        return nullptr;
    const Slot& slot = registry.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

std::size_t Object::LiveCount() {
    const Registry& registry = Objects();
    // Less the null slot.
    return registry.slots.size() - 1 - registry.freeSlots.size();
}

void Object::Destroy(Object* object) {
    if (!object || object->destroyRequested_)
        return;
    object->destroyRequested_ = true;
    Runtime::Current().RequestDestroy(object);
}

} // namespace Platform
