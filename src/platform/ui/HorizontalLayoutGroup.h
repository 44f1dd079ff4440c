#pragma once

#include "platform/ui/LayoutGroup.h"

namespace Platform {

// Children in a row, left to right.
class HorizontalLayoutGroup final : public LayoutGroup {
public:
    bool IsVertical() const override { return false; }
};

} // namespace Platform
