#include "story/PlayUIFormEye.h"

#include "ui/screens/UIFormEye.h"

namespace Kestrel::BehaviorTree {

void PlayUIFormEye::Fields(Platform::FieldVisitor& v) {
    v.Field("duration", duration);
    v.Field("playOpen", playOpen);
    v.Field("failWhenUnavailable", failWhenUnavailable);
    v.Field("layer", layer);
}

UI::UIFormFloat* PlayUIFormEye::PlayEffect(std::function<void()> onComplete) {
    if (playOpen.Get())
        return UI::UIFormEye::PlayOpenFromUISystem(duration.Get(), std::move(onComplete), layer);
    return UI::UIFormEye::PlayCloseFromUISystem(duration.Get(), std::move(onComplete), layer);
}

} // namespace Kestrel::BehaviorTree
