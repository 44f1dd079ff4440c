#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/ui/Text.h"
#include "ui/UIFloatingBase.h"

#include <string_view>

namespace Kestrel::UI::Floating {

// A short text placed once at a world point.
class UIFloatingText : public UIFloatingBase {
public:
    Platform::Ref<Platform::Text> TextHint;

    // The element's world y.
    float Y() const;

    using UIFloatingBase::Init;
    virtual void Init(Platform::Vector3 point, std::string_view value);
    void Push() override;

    void Fields(Platform::FieldVisitor& v);
};

} // namespace Kestrel::UI::Floating
