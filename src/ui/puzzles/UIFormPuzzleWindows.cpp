#include "ui/puzzles/UIFormPuzzleWindows.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "ui/UISystem.h"

#include <algorithm>

namespace Kestrel::UI {

UIFormPuzzleWindows* UIFormPuzzleWindows::CreateFromUISystem(UICSLayer layer) {
    return UISystem::GetUIPuzzle<UIFormPuzzleWindows>(layer);
}

void UIFormPuzzleWindows::Awake() {
    UIFormPuzzleCloseUp::Awake();
    ClampSettings();
    if (UIInteractionItemPickup* pickup = keyPickup.Get()) {
        pickup->OnPicked().RemoveListener(this, &UIFormPuzzleWindows::PlayKeyPickedEffect);
        pickup->OnPicked().AddListener(this, &UIFormPuzzleWindows::PlayKeyPickedEffect);
    }
}

void UIFormPuzzleWindows::OnDestroy() {
    if (UIInteractionItemPickup* pickup = keyPickup.Get())
        pickup->OnPicked().RemoveListener(this, &UIFormPuzzleWindows::PlayKeyPickedEffect);
    StopKeyPickedEffect();
    UIFormPuzzleCloseUp::OnDestroy();
}

void UIFormPuzzleWindows::ResetContent() {
    if (!resetKeyPickedEffectWhenOpen)
        return;
    StopKeyPickedEffect();
    if (Platform::CanvasGroup* overlay = keyPickedGroupCanvas.Get()) {
        overlay->alpha = 0;
        overlay->blocksRaycasts = false;
        overlay->interactable = false;
    }
}

void UIFormPuzzleWindows::ClampSettings() {
    keyPickedAlphaDuration = std::max(keyPickedAlphaDuration, 0.0f);
    keyPickedAlphaScale = std::clamp(keyPickedAlphaScale, 0.0f, 1.0f);
}

void UIFormPuzzleWindows::PlayKeyPickedEffect() {
    AutoBindBaseReferences();
    ClampSettings();
    StopKeyPickedEffect();
    Platform::CanvasGroup* overlay = keyPickedGroupCanvas.Get();
    if (!overlay)
        return;
    overlay->gameObject()->SetActive(true);
    overlay->blocksRaycasts = false;
    overlay->interactable = false;
    if (keyPickedAlphaDuration <= 0) {
        ApplyKeyPickedProgress(1);
        return;
    }
    keyPickedEffectRoutine = StartRoutine(KeyPickedEffect());
}

Platform::Routine UIFormPuzzleWindows::KeyPickedEffect() {
    float elapsed = 0;
    ApplyKeyPickedProgress(0);
    co_await Platform::NextFrame{};
    while (true) {
        elapsed += static_cast<float>(useUnscaledTime ? Platform::Time::UnscaledDeltaTime()
                                                      : Platform::Time::DeltaTime());
        if (elapsed >= keyPickedAlphaDuration) {
            ApplyKeyPickedProgress(1);
            keyPickedEffectRoutine = {};
            co_return;
        }
        ApplyKeyPickedProgress(elapsed / keyPickedAlphaDuration);
        co_await Platform::NextFrame{};
    }
}

void UIFormPuzzleWindows::ApplyKeyPickedProgress(float progress) {
    Platform::CanvasGroup* overlay = keyPickedGroupCanvas.Get();
    if (!overlay)
        return;
    if (!keyPickedAlphaCurve.Keys().empty())
        progress = keyPickedAlphaCurve.Evaluate(std::clamp(progress, 0.0f, 1.0f));
    overlay->alpha = std::clamp(progress * keyPickedAlphaScale, 0.0f, 1.0f);
}

void UIFormPuzzleWindows::StopKeyPickedEffect() {
    if (keyPickedEffectRoutine)
        StopRoutine(keyPickedEffectRoutine);
}

void UIFormPuzzleWindows::Fields(Platform::FieldVisitor& v) {
    UIFormPuzzleCloseUp::Fields(v);
    v.Field("keyPickup", keyPickup);
    v.Field("keyPickedGroupCanvas", keyPickedGroupCanvas);
    v.Field("resetKeyPickedEffectWhenOpen", resetKeyPickedEffectWhenOpen);
    v.Field("keyPickedAlphaCurve", keyPickedAlphaCurve);
    v.Field("keyPickedAlphaDuration", keyPickedAlphaDuration);
    v.Field("keyPickedAlphaScale", keyPickedAlphaScale);
    v.Field("useUnscaledTime", useUnscaledTime);
}

} // namespace Kestrel::UI
