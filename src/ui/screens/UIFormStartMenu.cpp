#include "ui/screens/UIFormStartMenu.h"

#include "core/GameSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/tween/Tweens.h"
#include "ui/UISystem.h"

#include <algorithm>

namespace Kestrel::UI {

void UIFormStartMenu::Awake() {
    if (Platform::Button* button = ButtonStart.Get()) {
        button->onClick.RemoveListener(this, &UIFormStartMenu::OnClickStart);
        button->onClick.AddListener(this, &UIFormStartMenu::OnClickStart);
    }
}

void UIFormStartMenu::OnEnable() {
    isStarting = false;
    if (Platform::Button* button = ButtonStart.Get())
        button->SetInteractable(true);
    if (Platform::CanvasGroup* group = GroupCanvas.Get()) {
        group->alpha = 1;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
}

void UIFormStartMenu::OnDestroy() {
    fadeTween.Kill();
    if (Platform::Button* button = ButtonStart.Get())
        button->onClick.RemoveListener(this, &UIFormStartMenu::OnClickStart);
    UIFormFloat::OnDestroy();
}

void UIFormStartMenu::OnClickStart() {
    if (isStarting)
        return;
    isStarting = true;
    if (Platform::Button* button = ButtonStart.Get())
        button->SetInteractable(false);
    Platform::CanvasGroup* group = GroupCanvas.Get();
    if (!group) {
        Finish();
        return;
    }
    // Still blocking: no tap reaches the room while the menu fades.
    group->interactable = false;
    group->blocksRaycasts = true;
    fadeTween.Kill();
    const Platform::Ref<Platform::CanvasGroup> faded(group);
    fadeTween = Platform::Tweens::To([faded] { return faded ? faded->alpha : 0.0f; },
                                     [faded](float alpha) {
                                         if (faded)
                                             faded->alpha = alpha;
                                     },
                                     0.0f, std::max(FadeTime, 0.01f))
                    .SetEase(FadeEase)
                    .SetUnscaled(UseUnscaledTime)
                    .SetLink(this)
                    .OnComplete([self = Platform::Ref<UIFormStartMenu>(this)] {
                        if (UIFormStartMenu* menu = self.Get()) {
                            menu->fadeTween = {};
                            menu->Finish();
                        }
                    });
}

void UIFormStartMenu::Finish() {
    if (StartGameOnClick)
        GameSystem::StartGame();
    OnClose();
}

void UIFormStartMenu::OnClose() {
    if (UISystem::IsInitialized())
        UISystem::PushUIForm(this, false);
    else
        Platform::Object::Destroy(gameObject());
}

} // namespace Kestrel::UI
