#include "ui/UITip.h"

#include "ui/UISystem.h"

namespace Kestrel::UI::Floating {

void UITip::Push() {
    ReturnToPool(UISystem::TipName<UITip>());
}

void UITip::InitCall(std::function<void()> call) {
    Call = std::move(call);
}

void UITip::AddCall(std::function<void()> call) {
    if (!call)
        return;
    if (!Call) {
        Call = std::move(call);
        return;
    }
    Call = [first = std::move(Call), then = std::move(call)] {
        first();
        then();
    };
}

void UITip::Push(float) {}

void UITip::RunCall() {
    // Taken out first: a callback that sets a new one keeps it for the next close.
    if (std::function<void()> call = std::exchange(Call, nullptr))
        call();
}

void UITip::OnClose() {
    RunCall();
    Push();
}

void UITip::InitMainTFScale(bool isPosition) {
    if (Platform::RectTransform* content = MainTF.Get())
        UISystem::InitUI(content, isPosition);
}

void UITip::BindClose(Platform::Button* button) {
    if (!button)
        return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, &UITip::OnClose);
}

void UITip::CloseAfter(float seconds) {
    AfterGameTime(seconds, [this] { OnClose(); });
}

void UITip::Fields(Platform::FieldVisitor& v) {
    v.Field("MainTF", MainTF);
}

} // namespace Kestrel::UI::Floating
