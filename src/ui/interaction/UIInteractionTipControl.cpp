#include "ui/interaction/UIInteractionTipControl.h"

#include "level/HintBook.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "ui/UISystem.h"
#include "ui/interaction/RoomTip.h"
#include "ui/interaction/UIInteractionItemPickup.h"
#include "ui/interaction/UIInteractionPuzzleOpenControl.h"
#include "util/UnicodeText.h"

namespace Kestrel {

void UIInteractionTipControl::Awake() {
    OwnerHighlightClearing::Find(*this, ownerHighlight);
    if (GetComponent<UIInteractionPuzzleOpenControl>())
        Platform::Log::Warning("UIInteractionTipControl 是纯点击提示脚本，不应和打开解谜界面脚本同时使用。",
                               this);
    if (GetComponent<UIInteractionItemPickup>())
        Platform::Log::Warning("UIInteractionTipControl 是纯点击提示脚本，不应和点击拾取道具脚本同时使用。",
                               this);
}

UI::Floating::UITipHint* UIInteractionTipControl::ActiveTip() const {
    // A tip that went back to the pool some other way than its close (the UI was recycled) is
    // no longer this control's to close.
    UI::Floating::UITipHint* tip = activeTip.Get();
    return tip && tip->gameObject()->ActiveSelf() ? tip : nullptr;
}

void UIInteractionTipControl::OnPointerClick(Platform::PointerEventData&) {
    if (toggleOnClick && ActiveTip()) {
        CloseTip();
        if (clearOwnerHighlightWhenShowTip)
            highlightClearing.Clear(*this, ownerHighlight);
        return;
    }
    ShowTip();
}

void UIInteractionTipControl::ShowTip() {
    if (!UI::UISystem::IsInitialized()) {
        Platform::Log::Warning("UIInteractionTipControl 未找到 UISystem，无法显示提示。", this);
        return;
    }
    if (UnicodeText::IsBlank(Info)) {
        Platform::Log::Warning("UIInteractionTipControl 未配置 Info 或提示内容为空。", this);
        return;
    }
    CloseTip();
    UI::Floating::UITipHint* tip = RoomTip::FetchHint(layer);
    if (!tip) {
        Platform::Log::Warning("UIInteractionTipControl 未找到 UITipHint 组件。", this);
        return;
    }
    // Read: the reveal of what is left marks it done.
    HintBook::MarkTapped(Info);
    activeTip = tip;
    tip->Init(Info, tipPosition);
    // The tip's own close button ends the show too.
    tip->InitCall([self = Platform::Ref<UIInteractionTipControl>(this)] {
        if (UIInteractionTipControl* control = self.Get())
            control->activeTip.Reset();
    });
    RestartAutoClose();
    if (clearOwnerHighlightWhenShowTip)
        highlightClearing.Clear(*this, ownerHighlight);
}

void UIInteractionTipControl::CloseTip() {
    StopRoutine(autoClose);
    UI::Floating::UITipHint* tip = ActiveTip();
    activeTip.Reset();
    if (tip)
        tip->OnClose();
}

void UIInteractionTipControl::RestartAutoClose() {
    StopRoutine(autoClose);
    if (autoCloseSeconds > 0 && IsActiveAndEnabled())
        autoClose = StartRoutine(CloseAfter(autoCloseSeconds));
}

Platform::Routine UIInteractionTipControl::CloseAfter(float seconds) {
    co_await Platform::Seconds{seconds};
    autoClose = {};
    CloseTip();
}

void UIInteractionTipControl::OnDisable() {
    highlightClearing.Stop(*this);
    if (closeWhenDisabled)
        CloseTip();
}

} // namespace Kestrel
