#pragma once

#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"
#include "util/AnimBase.h"

namespace Kestrel {

// Drives the alpha of an image along the curve: fading and blinking elements without code.
class AnimImageAlpha : public AnimBase {
public:
    // Empty: the image on the same object.
    Platform::Ref<Platform::Image> targetImage;
    float alphaScale = 1;

    float AlphaScale() const { return alphaScale; }
    // Kept within 0..1.
    void SetAlphaScale(float value);
    void SetTarget(Platform::Image* image) { targetImage = image; }

    void Fields(Platform::FieldVisitor& v);

protected:
    void ResolveReferences() override;
    void ApplyValue(float value) override;
};

} // namespace Kestrel
