#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Component.h"

namespace Platform {

class GameObject;

// Fades and gates a whole subtree: alphas multiply down nested groups, and any
// group that does not block raycasts or is not interactable affects everything
// below it, up to a group that ignores its parents.
class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of the enabled groups on `object` and its ancestors.
    static float AlphaOf(const GameObject* object);
    static bool AllowsRaycasts(const GameObject* object);
    static bool AllowsInteraction(const GameObject* object);

    void Fields(FieldVisitor& v) {
        v.Field("alpha", alpha);
        v.Field("interactable", interactable);
        v.Field("blocksRaycasts", blocksRaycasts);
        v.Field("ignoreParentGroups", ignoreParentGroups);
    }
};

} // namespace Platform
