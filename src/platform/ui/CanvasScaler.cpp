#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
constexpr float smallest = 0.0001f;
}

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize)
        return std::max(scaleFactor, smallest);
    Vector2 reference = referenceResolution;
    if (reference.x <= 0 || reference.y <= 0)
        reference = Vector2{1080, 1920};
    const float sx = std::max(screenSize.x / reference.x, smallest);
    const float sy = std::max(screenSize.y / reference.y, smallest);
    float scale = 1;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
        scale = std::min(sx, sy);
        break;
    case ScreenMatchMode::Shrink:
        scale = std::max(sx, sy);
        break;
    case ScreenMatchMode::MatchWidthOrHeight: {
        const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        scale = std::pow(2.0f, std::log2(sx) + (std::log2(sy) - std::log2(sx)) * m);
        break;
    }
    }
    return std::max(scale, smallest);
}

} // namespace Platform
