#include "ui/floating/UIFloatingText.h"

#include "ui/UISystem.h"

namespace Kestrel::UI::Floating {

float UIFloatingText::Y() const {
    const Platform::RectTransform* own = Platform::RectTransform::Of(gameObject());
    return own ? own->Position().y : 0;
}

void UIFloatingText::Init(Platform::Vector3 point, std::string_view value) {
    UIFloatingBase::Init(UIFloatTFType::Fixed);
    SetPositionWord(point);
    if (Platform::Text* text = TextHint.Get())
        text->text = std::string(value);
}

void UIFloatingText::Push() {
    ReturnToPool(UISystem::UIName<UIFloatingText>());
}

void UIFloatingText::Fields(Platform::FieldVisitor& v) {
    v.Field("TextHint", TextHint);
}

} // namespace Kestrel::UI::Floating
