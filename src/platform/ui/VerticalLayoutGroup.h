#pragma once

#include "platform/ui/LayoutGroup.h"

namespace Platform {

// Children in a column, top to bottom.
class VerticalLayoutGroup final : public LayoutGroup {
public:
    bool IsVertical() const override { return true; }
};

} // namespace Platform
