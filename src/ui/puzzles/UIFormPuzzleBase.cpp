#include "ui/puzzles/UIFormPuzzleBase.h"

#include "core/PoolSystem.h"
#include "level/LevelSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/runtime/GameObject.h"
#include "ui/UIServices.h"
#include "ui/UISystem.h"
#include "util/UnicodeText.h"

#include <algorithm>
#include <typeinfo>

namespace Kestrel::UI {

std::string UIFormPuzzleBase::PuzzleId() const {
    return UnicodeText::IsBlank(puzzleId) ? gameObject()->Name() : puzzleId;
}

void UIFormPuzzleBase::Awake() {
    AutoBindBaseReferences();
    ApplyUISystemScale(true);
    BindBaseButtons();
    SetInteractable(true);
}

void UIFormPuzzleBase::OnDestroy() {
    UnbindBaseButtons();
}

void UIFormPuzzleBase::ResetPuzzle() {
    isCompleted = false;
    SetInteractable(true);
}

void UIFormPuzzleBase::OnShow() {
    ApplyUISystemScale(true);
    gameObject()->SetActive(true);
    SetInteractable(true);
    UIServices::PlayButtonSound();
}

void UIFormPuzzleBase::OnHide() {
    gameObject()->SetActive(false);
    UIServices::PlayButtonSound();
}

void UIFormPuzzleBase::OnClose() {
    onPuzzleClosed.Invoke();
    if (!UISystem::IsInitialized()) {
        Platform::Object::Destroy(gameObject());
        return;
    }
    // A second close within one opening (completing with closeOnComplete, then closing) must
    // not enter the screen into its pool twice.
    if (const PoolSystem* pool = PoolSystem::Instance(); pool && pool->IsIdle(gameObject()))
        return;
    Recycle();
    UISystem::PushUI("Puzzle/" + Platform::ComponentRegistry::NameOf(typeid(*this)), gameObject());
}

void UIFormPuzzleBase::CompletePuzzle() {
    if (isCompleted)
        return;
    isCompleted = true;
    if (raiseLevelEvent && LevelSystem::IsInitialized())
        LevelSystem::Instance()->Events().RaisePuzzleCompleted(PuzzleId());
    onPuzzleCompleted.Invoke();
    if (closeOnComplete)
        OnClose();
}

void UIFormPuzzleBase::SetInteractable(bool state) {
    AutoBindBaseReferences();
    if (Platform::CanvasGroup* group = canvasGroup.Get()) {
        group->interactable = state;
        group->blocksRaycasts = state;
    }
}

void UIFormPuzzleBase::SetVisible(bool state) {
    AutoBindBaseReferences();
    if (Platform::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = state ? 1.0f : 0.0f;
        group->interactable = state;
        group->blocksRaycasts = state;
    }
}

void UIFormPuzzleBase::ApplyUISystemScale(bool isPosition) {
    if (!autoInitUIScale)
        return;
    AutoBindBaseReferences();
    if (Platform::RectTransform* content = MainTF.Get()) {
        const Platform::Vector2 area = UISystem::GetUIAreaSize();
        UISystem::ApplyUIScale(
            content, std::min(area.x / UISystem::ReferenceWidth, area.y / UISystem::ReferenceHeight),
            isPosition);
    }
}

void UIFormPuzzleBase::AutoBindBaseReferences() {
    if (!MainTF)
        MainTF = Platform::RectTransform::Of(gameObject());
    if (!canvasGroup)
        canvasGroup = GetComponent<Platform::CanvasGroup>();
}

void UIFormPuzzleBase::BindBaseButtons() {
    // Removed first, so that a button is never bound twice; the virtual operations run, so a
    // puzzle's overrides do.
    UnbindBaseButtons();
    if (Platform::Button* button = ButtonShow.Get())
        button->onClick.AddListener(this, &UIFormPuzzleBase::OnShow);
    if (Platform::Button* button = ButtonHide.Get())
        button->onClick.AddListener(this, &UIFormPuzzleBase::OnHide);
    if (Platform::Button* button = ButtonClose.Get())
        button->onClick.AddListener(this, &UIFormPuzzleBase::OnClose);
}

void UIFormPuzzleBase::UnbindBaseButtons() {
    if (Platform::Button* button = ButtonShow.Get())
        button->onClick.RemoveListener(this, &UIFormPuzzleBase::OnShow);
    if (Platform::Button* button = ButtonHide.Get())
        button->onClick.RemoveListener(this, &UIFormPuzzleBase::OnHide);
    if (Platform::Button* button = ButtonClose.Get())
        button->onClick.RemoveListener(this, &UIFormPuzzleBase::OnClose);
}

void UIFormPuzzleBase::Fields(Platform::FieldVisitor& v) {
    UIFormFloat::Fields(v);
    v.Field("puzzleId", puzzleId);
    v.Field("raiseLevelEvent", raiseLevelEvent);
    v.Field("closeOnComplete", closeOnComplete);
    v.Field("canvasGroup", canvasGroup);
    v.Field("autoInitUIScale", autoInitUIScale);
    v.Field("onPuzzleCompleted", onPuzzleCompleted);
    v.Field("onPuzzleClosed", onPuzzleClosed.calls);
}

} // namespace Kestrel::UI
