#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/math/VectorMath.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/EnumTraits.h"

namespace Platform {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

template <> struct EnumTraits<ScaleMode> {
    static constexpr std::array names{std::string_view("ConstantPixelSize"),
                                      std::string_view("ScaleWithScreenSize")};
};
template <> struct EnumTraits<ScreenMatchMode> {
    static constexpr std::array names{std::string_view("MatchWidthOrHeight"), std::string_view("Expand"),
                                      std::string_view("Shrink")};
};

// Sets its canvas's scale factor from the screen size, so that a layout made for the
// reference resolution fits any screen.
class CanvasScaler final : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // A side of 0 or less stands for the default 1080 × 1920.
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height, in between a logarithmic blend.
    float matchWidthOrHeight = 0;
    // The factor of the constant-pixel-size mode.
    float scaleFactor = 1;

    float ScaleFactorFor(Vector2 screenSize) const;

    void Fields(FieldVisitor& v) {
        v.Field("uiScaleMode", uiScaleMode);
        v.Field("referenceResolution", referenceResolution);
        v.Field("screenMatchMode", screenMatchMode);
        v.Field("matchWidthOrHeight", matchWidthOrHeight);
        v.Field("scaleFactor", scaleFactor);
    }
};

} // namespace Platform
