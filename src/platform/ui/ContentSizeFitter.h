#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/EnumTraits.h"

namespace Platform {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

template <> struct EnumTraits<FitMode> {
    static constexpr std::array names{std::string_view("Unconstrained"), std::string_view("MinSize"),
                                      std::string_view("PreferredSize")};
};

// Sizes its own rectangle to its content (its layout group, text or sprite) on each layout.
class ContentSizeFitter final : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fields(FieldVisitor& v) {
        v.Field("horizontalFit", horizontalFit);
        v.Field("verticalFit", verticalFit);
    }
};

} // namespace Platform
