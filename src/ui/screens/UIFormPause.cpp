#include "ui/screens/UIFormPause.h"

#include "core/GamePause.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "ui/UISystem.h"
#include "ui/screens/UIFormEndGame.h"
#include "ui/screens/UIFormSettings.h"
#include "ui/screens/UIFormStartMenu.h"

namespace Kestrel::UI {
namespace {

template <class T> bool IsShown() {
    for (const T* form : Platform::Runtime::Current().FindObjectsOfType<T>())
        if (form->gameObject()->ActiveInHierarchy())
            return true;
    return false;
}

void Bind(Platform::Ref<Platform::Button>& button, UIFormPause* form, void (UIFormPause::*handler)()) {
    if (Platform::Button* b = button.Get()) {
        b->onClick.RemoveListener(form, handler);
        b->onClick.AddListener(form, handler);
    }
}

void Unbind(Platform::Ref<Platform::Button>& button, UIFormPause* form, void (UIFormPause::*handler)()) {
    if (Platform::Button* b = button.Get())
        b->onClick.RemoveListener(form, handler);
}

} // namespace

UIFormPause* UIFormPause::PauseGame() {
    if (GamePause::IsPaused() || IsShown<UIFormStartMenu>() || IsShown<UIFormEndGame>())
        return nullptr;
    UIFormPause* screen = UISystem::GetUIForm<UIFormPause>(UICSLayer::LayerCursor);
    if (!screen)
        return nullptr;
    GamePause::Pause();
    screen->OnShow();
    return screen;
}

void UIFormPause::Awake() {
    UIFormFloat::Awake();
    Bind(ButtonResume, this, &UIFormPause::OnClickResume);
    Bind(ButtonSettings, this, &UIFormPause::OnClickSettings);
    Bind(ButtonRestart, this, &UIFormPause::OnClickRestart);
}

void UIFormPause::OnDestroy() {
    Unbind(ButtonResume, this, &UIFormPause::OnClickResume);
    Unbind(ButtonSettings, this, &UIFormPause::OnClickSettings);
    Unbind(ButtonRestart, this, &UIFormPause::OnClickRestart);
    // A pause screen that goes with its scene leaves no pause behind.
    GamePause::Resume();
    UIFormFloat::OnDestroy();
}

void UIFormPause::OnClickResume() {
    OnClose();
}

void UIFormPause::OnClickSettings() {
    UIFormSettings::Open();
}

void UIFormPause::OnClickRestart() {
    GamePause::Resume();
    UIFormEndGame::StartNewGame();
}

void UIFormPause::OnClose() {
    GamePause::Resume();
    if (UISystem::IsInitialized())
        UISystem::PushUIForm(this, true);
    else
        Platform::Object::Destroy(gameObject());
}

} // namespace Kestrel::UI
