#include "util/AnimImageAlpha.h"

#include "platform/runtime/GameObject.h"

#include <algorithm>

namespace Kestrel {

void AnimImageAlpha::SetAlphaScale(float value) {
    alphaScale = std::clamp(value, 0.0f, 1.0f);
}

void AnimImageAlpha::Fields(Platform::FieldVisitor& v) {
    AnimBase::Fields(v);
    v.Field("targetImage", targetImage);
    v.Field("alphaScale", alphaScale);
}

void AnimImageAlpha::ResolveReferences() {
    if (!targetImage)
        targetImage = GetComponent<Platform::Image>();
}

void AnimImageAlpha::ApplyValue(float value) {
    if (Platform::Image* image = targetImage.Get())
        image->color.a = std::clamp(alphaScale * value, 0.0f, 1.0f);
}

} // namespace Kestrel
