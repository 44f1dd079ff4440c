#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Runtime.h"

namespace Kestrel::BehaviorTree {

// What the story nodes ask of the screens on the scene graph.
class BehaviorTreeUIUtility {
public:
    // Whether a T that is not being destroyed, nor any object above it, sits in a loaded scene (which leaves
    // out templates and pooled copies held outside every scene) and is active in the hierarchy.
    template <class T> static bool HasActiveRuntimeComponent() {
        if (!Platform::Runtime::Exists())
            return false;
        for (T* component :
             Platform::Runtime::Current().FindObjectsOfType<T>(Platform::IncludeInactive::Yes)) {
            const Platform::GameObject* object = component->gameObject();
            if (!IsBeingDestroyed(*component) && object->GetScene() && object->ActiveInHierarchy())
                return true;
        }
        return false;
    }

private:
    static bool IsBeingDestroyed(const Platform::Component& component) {
        if (component.IsDestroyRequested())
            return true;
        for (const Platform::GameObject* object = component.gameObject(); object; object = object->Parent())
            if (object->IsDestroyRequested())
                return true;
        return false;
    }
};

} // namespace Kestrel::BehaviorTree
