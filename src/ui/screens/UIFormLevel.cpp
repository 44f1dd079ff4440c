#include "ui/screens/UIFormLevel.h"

#include "level/LevelSystem.h"

namespace Kestrel::UI {
namespace {

template <class Form>
void Bind(const Platform::Ref<Platform::Button>& button, Form* form, void (Form::*method)()) {
    if (Platform::Button* found = button.Get()) {
        found->onClick.RemoveListener(form, method);
        found->onClick.AddListener(form, method);
    }
}

} // namespace

void UIFormLevel::Awake() {
    if (!MainTF)
        MainTF = Platform::RectTransform::Of(gameObject());
    if (!levelRoot)
        levelRoot = gameObject();
    // A room takes no part in the UI system's start-up events; only its buttons are bound.
    Bind<UIFormBase>(ButtonShow, this, &UIFormBase::OnShow);
    Bind<UIFormBase>(ButtonHide, this, &UIFormBase::OnHide);
    Bind<UIFormBase>(ButtonClose, this, &UIFormBase::OnClose);
}

void UIFormLevel::OnEnable() {
    if (!enterOnEnable)
        return;
    StopRoutine(enterRoutine);
    enterRoutine = StartRoutine(EnterWhenLevelSystemExists());
}

Platform::Routine UIFormLevel::EnterWhenLevelSystemExists() {
    while (!LevelSystem::IsInitialized())
        co_await Platform::NextFrame{};
    enterRoutine = {};
    EnterLevel();
}

void UIFormLevel::OnDisable() {
    Leave();
}

void UIFormLevel::OnDestroy() {
    Leave();
    UIFormFloat::OnDestroy();
}

void UIFormLevel::Leave() {
    StopRoutine(enterRoutine);
    ExitLevel();
}

void UIFormLevel::EnterLevel() {
    LevelSystem* level = LevelSystem::Instance();
    if (isEntered || !level)
        return;
    level->EnterLevel(levelData, LevelRoot());
    level->Events().InteractionRaised.Remove(this, &UIFormLevel::HandleInteraction);
    level->Events().InteractionRaised.Add(this, &UIFormLevel::HandleInteraction);
    isListening = true;
    isEntered = true;
    OnLevelEntered();
}

void UIFormLevel::ExitLevel() {
    if (!isEntered && !isListening)
        return;
    if (LevelSystem* level = LevelSystem::Instance()) {
        level->Events().InteractionRaised.Remove(this, &UIFormLevel::HandleInteraction);
        isListening = false;
        level->ExitLevel(LevelRoot());
    }
    isEntered = false;
    OnLevelExited();
}

void UIFormLevel::OnClose() {
    ExitLevel();
    gameObject()->SetActive(false);
}

} // namespace Kestrel::UI
