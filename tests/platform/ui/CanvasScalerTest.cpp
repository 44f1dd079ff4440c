#include "platform/ui/CanvasScaler.h"

#include <gtest/gtest.h>

namespace {

using Platform::CanvasScaler;
using Platform::ScreenMatchMode;
using Platform::Vector2;

struct ScalerCase {
    Vector2 screen;
    ScreenMatchMode mode;
    float match;
    float expected;
};

TEST(CanvasScalerTest, EachMatchModeScalesFromTheReferenceResolution) {
    const ScalerCase cases[] = {
        {{1080, 2400}, ScreenMatchMode::Expand, 0, 1.0f},
        {{1440, 1920}, ScreenMatchMode::Expand, 0, 1.0f},
        {{720, 1280}, ScreenMatchMode::Expand, 0, 0.6667f},
        {{1080, 2400}, ScreenMatchMode::Shrink, 0, 1.25f},
        {{1440, 1920}, ScreenMatchMode::Shrink, 0, 1.3333f},
        {{1080, 2400}, ScreenMatchMode::MatchWidthOrHeight, 0, 1.0f},
        {{1080, 2400}, ScreenMatchMode::MatchWidthOrHeight, 1, 1.25f},
        // Halfway is the geometric mean of the two ratios.
        {{1440, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.1547f},
        // The weight is clamped to 0..1.
        {{1440, 1920}, ScreenMatchMode::MatchWidthOrHeight, 7, 1.0f},
    };
    for (const ScalerCase& c : cases) {
        CanvasScaler scaler;
        scaler.screenMatchMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.expected, 1e-3)
            << c.screen.x << "x" << c.screen.y << " mode " << static_cast<int>(c.mode) << " match "
            << c.match;
    }
}

TEST(CanvasScalerTest, AnEmptyReferenceSideMeansTheDefaultPortraitReference) {
    CanvasScaler scaler;
    scaler.referenceResolution = {0, 1920};
    scaler.screenMatchMode = ScreenMatchMode::Expand;
    EXPECT_NEAR(scaler.ScaleFactorFor({720, 1280}), 0.6667f, 1e-3);
}

TEST(CanvasScalerTest, ConstantPixelSizeUsesItsOwnFactor) {
    CanvasScaler scaler;
    scaler.uiScaleMode = Platform::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 2;
    EXPECT_EQ(scaler.ScaleFactorFor({720, 1280}), 2);
}

} // namespace
