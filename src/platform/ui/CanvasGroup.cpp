#include "platform/ui/CanvasGroup.h"

#include "platform/runtime/GameObject.h"

#include <algorithm>

namespace Platform {

namespace {
// Visits the enabled groups from `object` upwards until one ignores its parents.
template <class Visit> void ForEachGroup(const GameObject* object, Visit visit) {
    for (const GameObject* o = object; o; o = o->Parent()) {
        const auto* group = o->GetComponent<CanvasGroup>();
        if (!group || !group->Enabled())
            continue;
        if (!visit(*group) || group->ignoreParentGroups)
            return;
    }
}
} // namespace

float CanvasGroup::AlphaOf(const GameObject* object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= std::clamp(g.alpha, 0.0f, 1.0f);
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts; });
    return allowed;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

} // namespace Platform
