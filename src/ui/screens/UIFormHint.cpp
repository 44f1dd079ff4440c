#include "ui/screens/UIFormHint.h"

#include "level/HintBook.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Input.h"
#include "ui/UISystem.h"

namespace Kestrel::UI {

UIFormHint* UIFormHint::Open() {
    UIFormHint* card = UISystem::GetUIForm<UIFormHint>(UICSLayer::LayerFloating);
    if (card)
        card->Show();
    return card;
}

void UIFormHint::Awake() {
    UIFormFloat::Awake();
    if (Platform::Button* button = ButtonNext.Get()) {
        button->onClick.RemoveListener(this, &UIFormHint::RevealNext);
        button->onClick.AddListener(this, &UIFormHint::RevealNext);
    }
}

void UIFormHint::OnDestroy() {
    if (Platform::Button* button = ButtonNext.Get())
        button->onClick.RemoveListener(this, &UIFormHint::RevealNext);
    UIFormFloat::OnDestroy();
}

void UIFormHint::Show() {
    openedFrame_ = Platform::Time::FrameCount();
    stage = HintBook::CurrentStage();
    if (stage && HintBook::Revealed(*stage) == 0)
        HintBook::RevealNext(*stage);
    RefreshSteps();
    OnShow();
}

void UIFormHint::Update() {
    if (Platform::Time::FrameCount() == openedFrame_ || UISystem::TopScreen() != gameObject())
        return;
    using Platform::KeyCode;
    if (Platform::Input::GetKeyDown(KeyCode::Return) || Platform::Input::GetKeyDown(KeyCode::Space) ||
        Platform::Input::GetKeyDown(*Platform::KeyCodeFromName("H")))
        RevealNext();
}

void UIFormHint::RevealNext() {
    if (stage)
        HintBook::RevealNext(*stage);
    RefreshSteps();
}

void UIFormHint::RefreshSteps() {
    const int shown = stage ? HintBook::Revealed(*stage) : 0;
    for (std::size_t i = 0; i < TextSteps.size(); ++i) {
        Platform::Text* label = TextSteps[i].Get();
        if (!label)
            continue;
        const bool noStage = !stage && i == 0;
        label->gameObject()->SetActive(noStage || static_cast<int>(i) < shown);
        if (noStage)
            label->text = noStageText;
        else if (static_cast<int>(i) < shown)
            label->text = stage->Steps[i];
    }
    if (Platform::Button* button = ButtonNext.Get())
        button->gameObject()->SetActive(stage && shown < HintBook::StepCount(*stage));
}

void UIFormHint::OnClose() {
    stage.reset();
    if (UISystem::IsInitialized())
        UISystem::PushUIForm(this, true);
    else
        Platform::Object::Destroy(gameObject());
}

} // namespace Kestrel::UI
