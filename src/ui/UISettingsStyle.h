#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/math/Color.h"
#include "platform/runtime/Component.h"

#include <string>

namespace Kestrel::UI {

// How a text or picture of a plot, tip or card follows the player's settings: a text grows with
// the large text size (and, with `fitRect`, grows no further than its rectangle holds), and under
// high contrast the graphic takes `contrastColor` (a colour of alpha 0 keeps its own).
class UISettingsStyle : public Platform::Component {
public:
    bool scaleText = true;
    // Shrinks the grown text back towards its own size while it overflows its rectangle; off for
    // a text whose rectangle follows it (a layout).
    bool fitRect = true;
    Platform::Color contrastColor{0, 0, 0, 0};
    // The text's own size and the graphic's own colour, taken at the first wake and kept by copies.
    float baseFontSize = 0;
    Platform::Color baseColor{0, 0, 0, 0};

    void Fields(Platform::FieldVisitor& v) {
        v.Field("scaleText", scaleText);
        v.Field("fitRect", fitRect);
        v.Field("contrastColor", contrastColor);
        v.Field("baseFontSize", baseFontSize);
        v.Field("baseColor", baseColor);
    }

    void Apply();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    // A text set after the object woke (a tip's) is fitted again.
    void LateUpdate() override;
    // It follows changes made in frames, which the host follows with one more.
    Platform::FrameNeed FramesNeeded() const override { return Platform::FrameNeed::None; }

private:
    std::string fittedText_;
};

} // namespace Kestrel::UI
