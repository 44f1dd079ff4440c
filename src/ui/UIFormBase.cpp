#include "ui/UIFormBase.h"

#include "platform/runtime/GameObject.h"
#include "ui/UIEvents.h"
#include "ui/UIServices.h"

#include <limits>

namespace Kestrel::UI {

void UIFormBase::Awake() {
    AddUIEvent(GameEventType::Init, this, &UIFormBase::Init);
    if (Platform::Button* button = ButtonShow.Get())
        button->onClick.AddListener(this, &UIFormBase::OnShow);
    if (Platform::Button* button = ButtonHide.Get())
        button->onClick.AddListener(this, &UIFormBase::OnHide);
    if (Platform::Button* button = ButtonClose.Get())
        button->onClick.AddListener(this, &UIFormBase::OnClose);
}

void UIFormBase::OnDestroy() {
    // A button outside the form's own tree may outlive it.
    if (Platform::Button* button = ButtonShow.Get())
        button->onClick.RemoveListener(this, &UIFormBase::OnShow);
    if (Platform::Button* button = ButtonHide.Get())
        button->onClick.RemoveListener(this, &UIFormBase::OnHide);
    if (Platform::Button* button = ButtonClose.Get())
        button->onClick.RemoveListener(this, &UIFormBase::OnClose);
}

double UIFormBase::SecondsUntilFrameWork() const {
    return ownVSUpdate_ ? 0 : std::numeric_limits<double>::infinity();
}

void UIFormBase::Init() {
    AddUITickEvents(this);
}

void UIFormBase::OnShow() {
    gameObject()->SetActive(true);
    UIServices::PlayButtonSound();
}

void UIFormBase::OnHide() {
    gameObject()->SetActive(false);
    UIServices::PlayButtonSound();
}

void UIFormBase::Fields(Platform::FieldVisitor& v) {
    v.Field("ButtonShow", ButtonShow);
    v.Field("ButtonHide", ButtonHide);
    v.Field("ButtonClose", ButtonClose);
}

} // namespace Kestrel::UI
