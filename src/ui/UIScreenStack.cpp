#include "ui/UIScreenStack.h"

#include "ui/UIControlSystem.h"
#include "ui/UIFormBase.h"
#include "ui/UITip.h"

namespace Kestrel::UI {

void UIScreenStack::RegisterOpenForm(UIFormBase& form) {
    Forms[std::to_string(form.ID())] = &form;
}

void UIScreenStack::ForgetOpenForm(const UIFormBase& form) {
    Forms.erase(std::to_string(form.ID()));
}

void UIScreenStack::ForgetOpenForms() {
    Forms.clear();
}

void UIScreenStack::Clear() {
    Forms.clear();
    Tips.clear();
    ClearChoice();
}

void UIScreenStack::RunClose() {
    std::function<void()> close = std::move(EventClose);
    ClearChoice();
    if (close)
        close();
}

void UIScreenStack::RunSelect(int index) {
    if (index < 0 || index >= SelectCount())
        return;
    std::function<void()> select = std::move(EventSelect[static_cast<std::size_t>(index)]);
    ClearChoice();
    if (select)
        select();
}

void UIScreenStack::ClearChoice() {
    EventClose = nullptr;
    EventSelect = {};
}

Platform::GameObject* UIScreenStack::Top(const UIControlSystem* canvas) {
    if (!canvas)
        return nullptr;
    // Layers and the children of each are drawn in order, so the top one is the last shown.
    for (int layer = static_cast<int>(UICSLayer::LayerCursor); layer >= 0; --layer) {
        const Platform::GameObject* root = canvas->LayerRoot(static_cast<UICSLayer>(layer));
        if (!root || !root->ActiveInHierarchy())
            continue;
        for (std::size_t index = root->ChildCount(); index-- > 0;) {
            Platform::GameObject* child = root->Child(index);
            if (!child->ActiveInHierarchy() || child->IsDestroyRequested())
                continue;
            if (child->GetComponent<Floating::UITip>())
                return child;
            const UIFormBase* form = child->GetComponent<UIFormBase>();
            if (form && form->BackKey() != UIBackKey::PassBelow)
                return child;
        }
    }
    return nullptr;
}

UIBackKeyOutcome UIScreenStack::CloseTopByBackKey(const UIControlSystem* canvas) {
    Platform::GameObject* top = Top(canvas);
    if (!top)
        return UIBackKeyOutcome::Nothing;
    if (Floating::UITip* tip = top->GetComponent<Floating::UITip>()) {
        tip->OnClose();
        return UIBackKeyOutcome::Closed;
    }
    UIFormBase* form = top->GetComponent<UIFormBase>();
    if (form->BackKey() == UIBackKey::Keep)
        return UIBackKeyOutcome::Kept;
    form->OnClose();
    return UIBackKeyOutcome::Closed;
}

} // namespace Kestrel::UI
