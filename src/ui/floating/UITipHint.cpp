#include "ui/floating/UITipHint.h"

#include "core/LocalString.h"

namespace Kestrel::UI::Floating {

void UITipHint::Init(std::string_view str, UIFloatTFType type) {
    UIFloatingBase::Init(type);
    BindClose(ButtonClose.Get());
    if (Platform::Text* text = TextHint.Get())
        text->text = LocalString::Get(str);
}

void UITipHint::Fields(Platform::FieldVisitor& v) {
    UITip::Fields(v);
    v.Field("TextHint", TextHint);
    v.Field("ButtonClose", ButtonClose);
}

} // namespace Kestrel::UI::Floating
