#include "ui/floating/UIFloatingHint.h"

#include "core/LocalString.h"
#include "ui/UISystem.h"
#include "util/Maths.h"

namespace Kestrel::UI::Floating {

void UIFloatingHint::Init(std::string_view str, UIFloatTFType type, int length) {
    UIFloatingBase::Init(type);
    if (Platform::Text* text = TextHint.Get())
        text->text = Maths::GetStringOfAutoLine(LocalString::Get(str), length);
}

void UIFloatingHint::Push() {
    ReturnToPool(UISystem::UIName<UIFloatingHint>());
}

void UIFloatingHint::Fields(Platform::FieldVisitor& v) {
    v.Field("TextHint", TextHint);
}

} // namespace Kestrel::UI::Floating
