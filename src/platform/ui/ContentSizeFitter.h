#pragma once

#include "platform/Component.h"

namespace Platform {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its own rectangle to its content (its layout group, text or sprite) on each layout.
class ContentSizeFitter final : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

} // namespace Platform
