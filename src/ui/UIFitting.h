#pragma once

#include "platform/math/VectorMath.h"
#include "platform/ui/RectTransform.h"

namespace Platform {
class CanvasScaler;
} // namespace Platform

namespace Kestrel::UI {

class UIControlSystem;
class UIFormFloat;
namespace Floating {
class UITip;
} // namespace Floating

// Fits screens to the UI area (the layer canvas's size, else the screen's): a content root is
// scaled so that the 1080 × 1920 reference fits it; a form's or tip's root covers its layer.
class UIFitting {
public:
    static constexpr float ReferenceWidth = 1080.0f;
    static constexpr float ReferenceHeight = 1920.0f;

    // Scales `mainTF` to the area of `canvas`; with `isPosition` it is also moved to its parent's origin.
    static void FitContent(const UIControlSystem* canvas, Platform::RectTransform* mainTF, bool isPosition);
    // The size of `canvas`, else the screen's in pixels (at least 1 × 1).
    static Platform::Vector2 AreaSize(const UIControlSystem* canvas);
    // The canvas size that a screen-size scaler gives on the current screen.
    static Platform::Vector2 CanvasScalerAreaSize(const Platform::CanvasScaler& scaler);
    static void ApplyScale(Platform::RectTransform* mainTF, float scale, bool isPosition);
    // The form's root over its layer, its content fitted.
    static void FitForm(const UIControlSystem* canvas, UIFormFloat& form);
    // The tip's root over its layer, its content scaled.
    static void FitTip(Floating::UITip& tip);
};

} // namespace Kestrel::UI
