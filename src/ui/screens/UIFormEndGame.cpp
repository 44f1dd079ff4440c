#include "ui/screens/UIFormEndGame.h"

#include "core/SceneSystem.h"
#include "data/GlobalCache.h"
#include "platform/content/SceneLoader.h"
#include "platform/runtime/Time.h"
#include "platform/tween/Tweens.h"
#include "ui/UISystem.h"
#include "ui/screens/UIFormBag.h"
#include "util/UnicodeText.h"

#include <algorithm>

namespace Kestrel::UI {

UIFormEndGame* UIFormEndGame::CreateFromUISystem(UICSLayer layer) {
    return UISystem::GetUIForm<UIFormEndGame>(layer);
}

UIFormEndGame* UIFormEndGame::ShowFromUISystem(UIFormEndGameResult result, UICSLayer layer,
                                               std::string_view failureReason, UIFormEndGameLoss loss) {
    UIFormEndGame* form = CreateFromUISystem(layer);
    if (!form)
        return nullptr;
    form->SetResult(result);
    form->SetFailureReason(failureReason);
    form->SetLoss(loss);
    form->gameObject()->SetActive(true);
    form->Play();
    return form;
}

void UIFormEndGame::Awake() {
    BindReferences();
    if (const Platform::Text* label = FailureReasonText.Get())
        defaultFailureReason = label->text;
    SetLoss(Loss);
    for (const Platform::Ref<Platform::Button>& button : ButtonRestart)
        if (button) {
            button->onClick.RemoveListener(this, &UIFormEndGame::RestartGame);
            button->onClick.AddListener(this, &UIFormEndGame::RestartGame);
        }
}

void UIFormEndGame::OnEnable() {
    isRestarting = false;
    // Whoever shows the screen gives its reason after this; a pooled screen must not keep an old one.
    SetFailureReason({});
    Play();
}

void UIFormEndGame::OnDisable() {
    fadeTween.Kill();
    StopRoutine(buttonGuardRoutine);
}

void UIFormEndGame::OnDestroy() {
    fadeTween.Kill();
    for (const Platform::Ref<Platform::Button>& button : ButtonRestart)
        if (button)
            button->onClick.RemoveListener(this, &UIFormEndGame::RestartGame);
    UIFormFloat::OnDestroy();
}

void UIFormEndGame::BindReferences() {
    Platform::GameObject* self = gameObject();
    if (!GroupCanvas)
        GroupCanvas = GetComponent<Platform::CanvasGroup>();
    if (!MainTF && self->ChildCount() > 0)
        MainTF = Platform::RectTransform::Of(self->Child(0));
    if (ButtonRestart.empty())
        for (Platform::Button* button :
             self->GetComponentsInChildren<Platform::Button>(Platform::IncludeInactive::Yes))
            ButtonRestart.emplace_back(button);
}

void UIFormEndGame::SetResult(UIFormEndGameResult result) {
    Result = result;
    HideContents();
}

void UIFormEndGame::SetFailureReason(std::string_view reason) {
    if (Platform::Text* label = FailureReasonText.Get())
        label->text = UnicodeText::IsBlank(reason) ? defaultFailureReason : UnicodeText::Trim(reason);
}

void UIFormEndGame::SetLoss(UIFormEndGameLoss loss) {
    Loss = loss;
    if (Platform::GameObject* timeOut = TimeOutRoot.Get())
        timeOut->SetActive(loss == UIFormEndGameLoss::TimeOut);
    if (Platform::GameObject* wrongCode = WrongCodeRoot.Get())
        wrongCode->SetActive(loss == UIFormEndGameLoss::WrongCode);
}

void UIFormEndGame::HideContents() {
    for (const Platform::Ref<Platform::GameObject>* root : {&FailureRoot, &VictoryRoot})
        if (Platform::GameObject* object = root->Get())
            object->SetActive(false);
}

void UIFormEndGame::SetButtonsInteractable(bool interactable) {
    for (const Platform::Ref<Platform::Button>& button : ButtonRestart)
        if (button)
            button->SetInteractable(interactable);
}

void UIFormEndGame::Play() {
    UIFormBag::HideAllRuntimeBags();
    BindReferences();
    fadeTween.Kill();
    StopRoutine(buttonGuardRoutine);
    HideContents();
    for (const Platform::Ref<Platform::GameObject>& object : ShowAfterFade)
        if (object)
            object->SetActive(false);
    SetButtonsInteractable(false);
    Platform::CanvasGroup* group = GroupCanvas.Get();
    if (!group) {
        OnFadeComplete();
        return;
    }
    group->alpha = 0;
    group->interactable = false;
    // The game below takes no taps from here on.
    group->blocksRaycasts = true;
    const float fade = std::max(FadeTime, 0.0f);
    if (fade == 0) {
        group->alpha = 1;
        OnFadeComplete();
        return;
    }
    const Platform::Ref<Platform::CanvasGroup> faded(group);
    fadeTween = Platform::Tweens::To([faded] { return faded ? faded->alpha : 1.0f; },
                                     [faded](float alpha) {
                                         if (faded)
                                             faded->alpha = alpha;
                                     },
                                     1.0f, fade)
                    .SetEase(FadeEase)
                    .SetUnscaled(UseUnscaledTime)
                    .SetLink(this)
                    .OnComplete([self = Platform::Ref<UIFormEndGame>(this)] {
                        if (UIFormEndGame* form = self.Get()) {
                            form->fadeTween = {};
                            form->OnFadeComplete();
                        }
                    });
}

void UIFormEndGame::OnFadeComplete() {
    if (Platform::GameObject* failure = FailureRoot.Get())
        failure->SetActive(Result == UIFormEndGameResult::Failure);
    if (Platform::GameObject* victory = VictoryRoot.Get())
        victory->SetActive(Result == UIFormEndGameResult::Victory);
    for (const Platform::Ref<Platform::GameObject>& object : ShowAfterFade)
        if (object)
            object->SetActive(true);
    if (Platform::CanvasGroup* group = GroupCanvas.Get()) {
        group->alpha = 1;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    if (ButtonGuardTime > 0 && gameObject()->ActiveInHierarchy())
        buttonGuardRoutine = StartRoutine(EnableButtonsAfterGuard());
    else
        SetButtonsInteractable(true);
}

Platform::Routine UIFormEndGame::EnableButtonsAfterGuard() {
    if (UseUnscaledTime)
        co_await Platform::RealSeconds{ButtonGuardTime};
    else
        co_await Platform::Seconds{ButtonGuardTime};
    buttonGuardRoutine = {};
    SetButtonsInteractable(true);
}

void UIFormEndGame::RestartGame() {
    if (isRestarting)
        return;
    isRestarting = true;
    SetButtonsInteractable(false);
    fadeTween.Kill();
    StopRoutine(buttonGuardRoutine);
    StartNewGame();
}

void UIFormEndGame::StartNewGame() {
    // The countdown paused the game when it ran out.
    Platform::Time::SetTimeScale(1);
    GlobalCache::ResetForNewGame();
    const std::string scene = Platform::SceneLoader::ActiveSceneName();
    if (UnicodeText::IsBlank(scene))
        return;
    if (SceneSystem::IsInitialized() && scene != SceneSystem::LoadingSceneName)
        SceneSystem::LoadScene(scene, SceneType::UI);
    else
        Platform::SceneLoader::LoadScene(scene);
}

void UIFormEndGame::OnClose() {
    fadeTween.Kill();
    if (UISystem::IsInitialized())
        UISystem::PushUIForm(this, true);
    else
        Platform::Object::Destroy(gameObject());
}

void UIFormEndGame::Fields(Platform::FieldVisitor& v) {
    UIFormFloat::Fields(v);
    v.Field("GroupCanvas", GroupCanvas);
    v.Field("FadeTime", FadeTime);
    v.Field("FadeEase", FadeEase);
    v.Field("UseUnscaledTime", UseUnscaledTime);
    v.Field("Result", Result);
    v.Field("FailureRoot", FailureRoot);
    v.Field("VictoryRoot", VictoryRoot);
    v.Field("FailureReasonText", FailureReasonText);
    v.Field("Loss", Loss);
    v.Field("TimeOutRoot", TimeOutRoot);
    v.Field("WrongCodeRoot", WrongCodeRoot);
    v.Field("ShowAfterFade", ShowAfterFade);
    v.Field("ButtonRestart", ButtonRestart);
    v.Field("ButtonGuardTime", ButtonGuardTime);
}

} // namespace Kestrel::UI
