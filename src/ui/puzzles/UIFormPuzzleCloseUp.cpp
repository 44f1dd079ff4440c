#include "ui/puzzles/UIFormPuzzleCloseUp.h"

#include "platform/content/OperationRegistry.h"

namespace Kestrel::UI {

void UIFormPuzzleCloseUp::OnEnable() {
    if (resetWhenOpen)
        ResetPuzzle();
}

void UIFormPuzzleCloseUp::OnShow() {
    if (resetWhenOpen)
        ResetPuzzle();
    UIFormPuzzleBase::OnShow();
}

void UIFormPuzzleCloseUp::CompleteAndClose() {
    CompletePuzzle();
    OnClose();
}

void UIFormPuzzleCloseUp::ResetPuzzle() {
    UIFormPuzzleBase::ResetPuzzle();
    SetVisible(true);
    ResetContent();
}

void UIFormPuzzleCloseUp::RegisterOperations(const std::string& component) {
    using Action = void (UIFormPuzzleCloseUp::*)();
    for (const auto& [method, action] : {std::pair<const char*, Action>{"Open", &UIFormPuzzleCloseUp::Open},
                                         {"Close", &UIFormPuzzleCloseUp::Close},
                                         {"Complete", &UIFormPuzzleCloseUp::Complete},
                                         {"CompleteAndClose", &UIFormPuzzleCloseUp::CompleteAndClose}})
        // A copy of the binding: clang before 16 cannot capture a structured binding itself.
        Platform::OperationRegistry::Register(Platform::Operation{
            component, method, Platform::ArgumentKind::None, Platform::OperationTarget::Instance,
            [action = action](Platform::Object* self, const Platform::CallArgument&) {
                if (auto* puzzle = dynamic_cast<UIFormPuzzleCloseUp*>(self))
                    (puzzle->*action)();
            }});
}

} // namespace Kestrel::UI
