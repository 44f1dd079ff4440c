#include "ui/UIFormPuzzleBase.h"

#include "core/PoolSystem.h"
#include "level/HintBook.h"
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
    // A second close of the same opening (completion with closeOnComplete, then an explicit
    // close) must not enter the screen into the pool twice: two openings would share it.
    if (const PoolSystem* pool = PoolSystem::Instance(); pool && pool->IsIdle(gameObject()))
        return;
    Recycle();
    UISystem::PushUI("Puzzle/" + Platform::ComponentRegistry::NameOf(typeid(*this)), gameObject());
}

void UIFormPuzzleBase::CompletePuzzle() {
    if (isCompleted)
        return;
    isCompleted = true;
    HintBook::MarkSolved(PuzzleId());
    if (raiseLevelEvent)
        if (LevelSystem* level = LevelSystem::Instance())
            level->Events().RaisePuzzleCompleted(PuzzleId());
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
    if (Platform::RectTransform* main = MainTF.Get()) {
        const Platform::Vector2 area = UISystem::GetUIAreaSize();
        UISystem::ApplyUIScale(
            main, std::min(area.x / UISystem::ReferenceWidth, area.y / UISystem::ReferenceHeight),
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
    AddButton(ButtonShow.Get(), this, &UIFormPuzzleBase::OnShow);
    AddButton(ButtonHide.Get(), this, &UIFormPuzzleBase::OnHide);
    AddButton(ButtonClose.Get(), this, &UIFormPuzzleBase::OnClose);
}

void UIFormPuzzleBase::UnbindBaseButtons() {
    RemoveButton(ButtonShow.Get(), this, &UIFormPuzzleBase::OnShow);
    RemoveButton(ButtonHide.Get(), this, &UIFormPuzzleBase::OnHide);
    RemoveButton(ButtonClose.Get(), this, &UIFormPuzzleBase::OnClose);
}

void UIFormPuzzleBase::Fields(Platform::FieldVisitor& v) {
    UIFormFloat::Fields(v);
    v.Field("puzzleId", puzzleId);
    v.Field("raiseLevelEvent", raiseLevelEvent);
    v.Field("closeOnComplete", closeOnComplete);
    v.Field("canvasGroup", canvasGroup);
    v.Field("autoInitUIScale", autoInitUIScale);
    v.Field("onPuzzleCompleted", onPuzzleCompleted.calls);
    v.Field("onPuzzleClosed", onPuzzleClosed.calls);
}

} // namespace Kestrel::UI
