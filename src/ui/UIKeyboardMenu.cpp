#include "ui/UIKeyboardMenu.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Input.h"
#include "ui/UISystem.h"

#include <algorithm>

namespace Kestrel::UI {
namespace {

bool IsReachable(const Platform::Button* button) {
    return button && button->gameObject()->ActiveInHierarchy() && button->IsInteractable();
}

} // namespace

void UIKeyboardMenu::OnEnable() {
    row_ = 0;
    column_ = 0;
    keyboardUsed_ = false;
    if (Platform::RectTransform* frame = focusFrame.Get())
        frame->gameObject()->SetActive(false);
    if (!IsReachable(Focused()))
        Move(1, 0);
}

void UIKeyboardMenu::OnDisable() {
    if (Platform::RectTransform* frame = focusFrame.Get())
        frame->gameObject()->SetActive(false);
}

Platform::Button* UIKeyboardMenu::Focused() const {
    if (row_ < 0 || row_ >= static_cast<int>(rows.size()))
        return nullptr;
    const auto& buttons = rows[static_cast<std::size_t>(row_)].buttons;
    if (column_ < 0 || column_ >= static_cast<int>(buttons.size()))
        return nullptr;
    return buttons[static_cast<std::size_t>(column_)].Get();
}

void UIKeyboardMenu::Move(int rowStep, int columnStep) {
    const int rowCount = static_cast<int>(rows.size());
    if (rowCount == 0)
        return;
    if (columnStep != 0) {
        const auto& buttons = rows[static_cast<std::size_t>(row_)].buttons;
        for (int c = column_ + columnStep; c >= 0 && c < static_cast<int>(buttons.size()); c += columnStep)
            if (IsReachable(buttons[static_cast<std::size_t>(c)].Get())) {
                column_ = c;
                return;
            }
        return;
    }
    // Rows wrap around; the column is kept where the new row has one.
    for (int step = 1; step <= rowCount; ++step) {
        const int r = ((row_ + rowStep * step) % rowCount + rowCount) % rowCount;
        const auto& buttons = rows[static_cast<std::size_t>(r)].buttons;
        const int start = std::clamp(column_, 0, std::max(static_cast<int>(buttons.size()) - 1, 0));
        for (int offset = 0; offset < static_cast<int>(buttons.size()); ++offset) {
            const int c = (start + offset) % static_cast<int>(buttons.size());
            if (IsReachable(buttons[static_cast<std::size_t>(c)].Get())) {
                row_ = r;
                column_ = c;
                return;
            }
        }
    }
}

void UIKeyboardMenu::ShowFrame() {
    Platform::RectTransform* frame = focusFrame.Get();
    Platform::Button* button = Focused();
    if (!frame || !IsReachable(button)) {
        if (frame)
            frame->gameObject()->SetActive(false);
        return;
    }
    frame->SetParent(button->gameObject(), Platform::KeepPlacement::Local);
    frame->SetAnchorMin({0, 0});
    frame->SetAnchorMax({1, 1});
    frame->SetAnchoredPosition({0, 0});
    frame->SetSizeDelta({2 * focusMargin, 2 * focusMargin});
    frame->gameObject()->SetActive(true);
}

void UIKeyboardMenu::Update() {
    using Platform::Input;
    using Platform::KeyCode;
    int rowStep = 0;
    int columnStep = 0;
    if (Input::GetKeyDown(KeyCode::DownArrow) || Input::GetKeyDown(KeyCode::Tab))
        rowStep = 1;
    else if (Input::GetKeyDown(KeyCode::UpArrow))
        rowStep = -1;
    else if (Input::GetKeyDown(KeyCode::RightArrow))
        columnStep = 1;
    else if (Input::GetKeyDown(KeyCode::LeftArrow))
        columnStep = -1;
    const bool press = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space);
    if (rowStep == 0 && columnStep == 0 && !press)
        return;
    // Only the screen on top takes the keys, not one under it.
    const Platform::GameObject* top = UISystem::TopScreen();
    if (!top || (top != gameObject() && !gameObject()->IsDescendantOf(top)))
        return;
    // The first key shows where the focus is before it moves it.
    if (keyboardUsed_ && (rowStep != 0 || columnStep != 0))
        Move(rowStep, columnStep);
    keyboardUsed_ = true;
    if (!IsReachable(Focused()))
        Move(1, 0);
    if (press)
        if (Platform::Button* button = Focused(); IsReachable(button))
            button->Click();
    if (IsActiveAndEnabled())
        ShowFrame();
}

} // namespace Kestrel::UI
