#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/ui/Text.h"
#include "ui/UIFloatingBase.h"

#include <string_view>

namespace Kestrel::UI::Floating {

// A short hint text, wrapped to a line length.
class UIFloatingHint : public UIFloatingBase {
public:
    Platform::Ref<Platform::Text> TextHint;

    using UIFloatingBase::Init;
    // Shows `str` (through the localisation hook) in lines of `length` characters, placed by `type`.
    virtual void Init(std::string_view str, UIFloatTFType type, int length);
    void Push() override;

    void Fields(Platform::FieldVisitor& v);
};

} // namespace Kestrel::UI::Floating
