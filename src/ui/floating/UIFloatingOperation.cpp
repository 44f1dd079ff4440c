#include "ui/floating/UIFloatingOperation.h"

#include "ui/UISystem.h"

namespace Kestrel::UI::Floating {

void UIFloatingOperation::Init(Platform::Vector3 point) {
    UIFloatingBase::Init(UIFloatTFType::Fixed);
    SetPositionWord(point);
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        Platform::Button* button = Buttons[i].Get();
        if (!button)
            continue;
        button->onClick.RemoveAllListeners();
        if (i < 2)
            button->onClick.AddListener(this, &UIFloatingOperation::Push);
    }
}

void UIFloatingOperation::OnSetAtttackType(int) {
    Push();
}

void UIFloatingOperation::Push() {
    ReturnToPool(UISystem::UIName<UIFloatingOperation>());
}

void UIFloatingOperation::Fields(Platform::FieldVisitor& v) {
    v.Field("Buttons", Buttons);
}

} // namespace Kestrel::UI::Floating
