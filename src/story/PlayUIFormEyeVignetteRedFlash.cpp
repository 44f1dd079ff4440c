#include "story/PlayUIFormEyeVignetteRedFlash.h"

#include "ui/screens/UIFormEyeVignette.h"

namespace Kestrel::BehaviorTree {

void PlayUIFormEyeVignetteRedFlash::Fields(Platform::FieldVisitor& v) {
    v.Field("duration", duration);
    v.Field("maxAlpha", maxAlpha);
    v.Field("failWhenUnavailable", failWhenUnavailable);
    v.Field("layer", layer);
}

UI::UIFormFloat* PlayUIFormEyeVignetteRedFlash::PlayEffect(std::function<void()> onComplete) {
    return UI::UIFormEyeVignette::PlayRedFlashFromUISystem(duration.Get(), maxAlpha.Get(),
                                                           std::move(onComplete), layer);
}

} // namespace Kestrel::BehaviorTree
