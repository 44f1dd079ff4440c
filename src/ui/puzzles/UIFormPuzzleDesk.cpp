#include "ui/puzzles/UIFormPuzzleDesk.h"

#include "level/LevelRecords.h"
#include "level/UIInteractionControl.h"
#include "ui/UISystem.h"
#include "ui/screens/HintTip.h"
#include "util/UnicodeText.h"

namespace Kestrel::UI {

UIFormPuzzleDesk* UIFormPuzzleDesk::CreateFromUISystem(UICSLayer layer) {
    return UISystem::GetUIPuzzle<UIFormPuzzleDesk>(layer);
}

bool UIFormPuzzleDesk::HoldsSomethingLeft() const {
    return lockedDrawerIndex >= 0 && !LevelRecords::IsItemUseState(lockedDrawerUseStateId);
}

void UIFormPuzzleDesk::Awake() {
    UIFormPuzzleCloseUp::Awake();
    ConfigureLock();
    BindDrawerButtons();
    BindCloseButtons();
}

void UIFormPuzzleDesk::OnDestroy() {
    UnbindDrawerButtons();
    UnbindCloseButtons();
    UIFormPuzzleCloseUp::OnDestroy();
}

Platform::Button* UIFormPuzzleDesk::LockedDrawerButton() const {
    if (lockedDrawerIndex < 0 || static_cast<std::size_t>(lockedDrawerIndex) >= drawerButtons.size())
        return nullptr;
    return drawerButtons[static_cast<std::size_t>(lockedDrawerIndex)].Get();
}

void UIFormPuzzleDesk::ConfigureLock() {
    Platform::Button* button = LockedDrawerButton();
    if (!button)
        return;
    Platform::GameObject* drawer = button->gameObject();
    // The control routes a bag item dropped on the drawer to the lock.
    if (!drawer->GetComponent<UIInteractionControl>())
        drawer->AddComponent<UIInteractionControl>();
    if (!lockedDrawerUseTarget)
        lockedDrawerUseTarget = drawer->GetComponent<UIInteractionItemUseTarget>();
    if (!lockedDrawerUseTarget)
        lockedDrawerUseTarget = drawer->AddComponent<UIInteractionItemUseTarget>();
    lockedDrawerUseTarget->SetRequiredItemId(lockedDrawerRequiredItemId);
    lockedDrawerUseTarget->SetUseStateId(ResolveLockId());
}

std::string UIFormPuzzleDesk::ResolveLockId() const {
    if (!UnicodeText::IsBlank(lockedDrawerUseStateId))
        return UnicodeText::Trim(lockedDrawerUseStateId);
    return PuzzleId() + "_抽屉" + std::to_string(lockedDrawerIndex + 1) + "_" + lockedDrawerRequiredItemId;
}

bool UIFormPuzzleDesk::IsLockedDrawerOpen() {
    ConfigureLock();
    if (const UIInteractionItemUseTarget* lock = lockedDrawerUseTarget.Get(); lock && lock->IsUseStateSaved())
        return true;
    return LevelRecords::IsItemUseState(ResolveLockId());
}

void UIFormPuzzleDesk::TryOpenDrawer(int index) {
    if (index != lockedDrawerIndex || IsLockedDrawerOpen())
        ShowContent(index);
    else
        ShowLockedTip();
}

void UIFormPuzzleDesk::ShowContent(int index) {
    for (std::size_t i = 0; i < drawerContents.size(); ++i)
        if (Platform::GameObject* content = drawerContents[i].Get())
            content->SetActive(static_cast<int>(i) == index);
}

void UIFormPuzzleDesk::HideAllContents() {
    for (const Platform::Ref<Platform::GameObject>& content : drawerContents)
        if (Platform::GameObject* panel = content.Get())
            panel->SetActive(false);
}

void UIFormPuzzleDesk::ShowLockedTip() const {
    if (!UnicodeText::IsBlank(lockedDrawerTipText))
        ShowHintTip(lockedDrawerTipText, lockedDrawerTipLayer, lockedDrawerTipPosition);
}

void UIFormPuzzleDesk::BindDrawerButtons() {
    UnbindDrawerButtons();
    drawerOpenActions.clear();
    for (std::size_t i = 0; i < drawerButtons.size(); ++i)
        drawerOpenActions.emplace_back([this, index = static_cast<int>(i)] { TryOpenDrawer(index); });
    for (std::size_t i = 0; i < drawerButtons.size(); ++i)
        if (Platform::Button* button = drawerButtons[i].Get()) {
            button->onClick.RemoveListener(this, &drawerOpenActions[i]);
            button->onClick.AddListener(this, &drawerOpenActions[i], drawerOpenActions[i]);
        }
}

void UIFormPuzzleDesk::UnbindDrawerButtons() {
    const std::size_t count = std::min(drawerButtons.size(), drawerOpenActions.size());
    for (std::size_t i = 0; i < count; ++i)
        if (Platform::Button* button = drawerButtons[i].Get())
            button->onClick.RemoveListener(this, &drawerOpenActions[i]);
    drawerOpenActions.clear();
}

void UIFormPuzzleDesk::BindCloseButtons() {
    for (const Platform::Ref<Platform::Button>& button : drawerContentCloseButtons)
        AddButton(button.Get(), this, &UIFormPuzzleDesk::HideAllContents);
}

void UIFormPuzzleDesk::UnbindCloseButtons() {
    for (const Platform::Ref<Platform::Button>& button : drawerContentCloseButtons)
        RemoveButton(button.Get(), this, &UIFormPuzzleDesk::HideAllContents);
}

void UIFormPuzzleDesk::Fields(Platform::FieldVisitor& v) {
    UIFormPuzzleCloseUp::Fields(v);
    v.Field("drawerButtons", drawerButtons);
    v.Field("drawerContentCloseButtons", drawerContentCloseButtons);
    v.Field("drawerContents", drawerContents);
    v.Field("lockedDrawerIndex", lockedDrawerIndex);
    v.Field("lockedDrawerRequiredItemId", lockedDrawerRequiredItemId);
    v.Field("lockedDrawerUseStateId", lockedDrawerUseStateId);
    v.Field("lockedDrawerTipText", lockedDrawerTipText);
    v.Field("lockedDrawerTipLayer", lockedDrawerTipLayer);
    v.Field("lockedDrawerTipPosition", lockedDrawerTipPosition);
    v.Field("lockedDrawerUseTarget", lockedDrawerUseTarget);
}

} // namespace Kestrel::UI
