#include "ui/interaction/UIInteractionPuzzleOpenControl.h"

#include "core/PathData.h"
#include "level/RoomTargetId.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "ui/UISystem.h"
#include "ui/interaction/UIInteractionItemPickup.h"
#include "ui/interaction/UIInteractionTipControl.h"
#include "util/UnicodeText.h"

namespace Kestrel {

void UIInteractionPuzzleOpenControl::FindReferences() {
    OwnerHighlightClearing::Find(*this, ownerHighlight);
    if (!levelObject)
        levelObject = GetComponent<LevelObjectControl>();
    if (!interactionControl)
        interactionControl = GetComponent<UIInteractionControl>();
}

void UIInteractionPuzzleOpenControl::WarnConflicts() const {
    if (GetComponent<UIInteractionTipControl>())
        Platform::Log::Warning("同一个交互物只能选择一种点击行为：点击提示和打开解谜界面不能同时使用。",
                               this);
    if (GetComponent<UIInteractionItemPickup>())
        Platform::Log::Warning("同一个交互物只能选择一种点击行为：拾取道具和打开解谜界面不能同时使用。",
                               this);
}

std::string UIInteractionPuzzleOpenControl::ResolveTargetId() const {
    return RoomTargetId::Resolve(UnicodeText::Trim(targetId), levelObject.Get(), interactionControl.Get(),
                                 *gameObject());
}

void UIInteractionPuzzleOpenControl::OnEnable() {
    FindReferences();
    WarnConflicts();
    listening.WhenLevelExists(*this, [this] {
        listening.Listen(*this, [this](const UIInteraction& interaction) { OnInteraction(interaction); });
    });
}

void UIInteractionPuzzleOpenControl::OnDisable() {
    highlightClearing.Stop(*this);
    listening.Stop(*this);
}

void UIInteractionPuzzleOpenControl::OnDestroy() {
    ForgetActivePuzzle();
}

void UIInteractionPuzzleOpenControl::OnInteraction(const UIInteraction& interaction) {
    if (interaction.Type() != InteractionType::Click)
        return;
    const std::string target = ResolveTargetId();
    if (UnicodeText::IsBlank(target) || target == interaction.TargetId())
        OpenPuzzle();
}

UI::UIFormPuzzleBase* UIInteractionPuzzleOpenControl::OpenPuzzle() {
    if (!UI::UISystem::IsInitialized()) {
        Platform::Log::Warning("UIInteractionPuzzleOpenControl 未找到 UISystem，无法打开解谜界面。", this);
        return nullptr;
    }
    if (UI::UIFormPuzzleBase* open = activePuzzle.Get();
        ignoreWhenOpened && open && open->gameObject()->ActiveInHierarchy()) {
        ClearOwnerHighlight();
        return open;
    }
    const std::string_view screen = PuzzleScreenName(puzzleType);
    if (screen.empty()) {
        Platform::Log::Warning("UIInteractionPuzzleOpenControl 未配置有效解谜类型。", this);
        return nullptr;
    }
    UI::UIFormPuzzleBase* puzzle = UI::UISystem::GetUIPuzzle<UI::UIFormPuzzleBase>(screen, layer);
    if (!puzzle) {
        Platform::Log::Warning("UIInteractionPuzzleOpenControl cannot open the puzzle screen " +
                                   PathData::_UI::GetPath("Puzzle/" + std::string(screen)),
                               this);
        return nullptr;
    }
    BindActivePuzzle(puzzle);
    if (resetOnOpen)
        puzzle->ResetPuzzle();
    puzzle->OnShow();
    ClearOwnerHighlight();
    onPuzzleOpened.Invoke();
    return puzzle;
}

void UIInteractionPuzzleOpenControl::ClearOwnerHighlight() {
    if (clearOwnerHighlightWhenOpenPuzzle)
        highlightClearing.Clear(*this, ownerHighlight);
}

void UIInteractionPuzzleOpenControl::BindActivePuzzle(UI::UIFormPuzzleBase* puzzle) {
    ForgetActivePuzzle();
    activePuzzle = puzzle;
    puzzle->OnPuzzleClosed().RemoveListener(this, &UIInteractionPuzzleOpenControl::ForgetActivePuzzle);
    puzzle->OnPuzzleClosed().AddListener(this, &UIInteractionPuzzleOpenControl::ForgetActivePuzzle);
}

void UIInteractionPuzzleOpenControl::ForgetActivePuzzle() {
    if (UI::UIFormPuzzleBase* puzzle = activePuzzle.Get())
        puzzle->OnPuzzleClosed().RemoveListener(this, &UIInteractionPuzzleOpenControl::ForgetActivePuzzle);
    activePuzzle.Reset();
}

} // namespace Kestrel
