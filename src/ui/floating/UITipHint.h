#pragma once

#include "platform/ui/Text.h"
#include "ui/UITip.h"

#include <string_view>

namespace Kestrel::UI::Floating {

// The text tip: a hint text and a close button (the component of the template "UI/Tip/UITip").
class UITipHint : public UITip {
public:
    Platform::Ref<Platform::Text> TextHint;
    Platform::Ref<Platform::Button> ButtonClose;

    using UIFloatingBase::Init;
    using UITip::Push;
    // Shows `str` (through the localisation hook), placed by `type`; the close button closes it.
    virtual void Init(std::string_view str, UIFloatTFType type);
    void Push(float Time) override { CloseAfter(Time); }

    void Fields(Platform::FieldVisitor& v);
};

} // namespace Kestrel::UI::Floating
