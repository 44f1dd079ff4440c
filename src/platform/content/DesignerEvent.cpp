#include "platform/content/DesignerEvent.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/OperationRegistry.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"

namespace Platform {

void DesignerEvent::Invoke() const {
    // A call may change the event's owner; run over a copy.
    const std::vector<PersistentCall> running = calls;
    for (const PersistentCall& call : running) {
        const Operation* operation = OperationRegistry::Find(call.component, call.method);
        if (!operation) {
            Log::Warning("No operation " + call.component + "." + call.method + " for designers");
            continue;
        }
        if (operation->target == OperationTarget::Static) {
            operation->invoke(nullptr, call.arg);
            continue;
        }
        GameObject* target = call.target.Get();
        if (!target) {
            Log::Warning("The target of " + call.component + "." + call.method + " no longer exists");
            continue;
        }
        if (call.component == "GameObject") {
            operation->invoke(target, call.arg);
            continue;
        }
        const ComponentType* kind = ComponentRegistry::Find(call.component);
        Component* self = nullptr;
        for (std::size_t i = 0; kind && i < target->ComponentCount() && !self; ++i)
            if (Component* c = target->GetComponentAt(i); !c->IsDestroyRequested() && kind->is(*c))
                self = c;
        if (!self) {
            Log::Warning(target->Name() + " has no " + call.component + " for " + call.method, target);
            continue;
        }
        operation->invoke(self, call.arg);
    }
}

} // namespace Platform
