#include "util/Mathu.h"

#include "platform/ui/Button.h"

void Mathu::AddButton(Platform::Button* button, std::function<void()> call) {
    if (!button)
        return;
    button->onClick.RemoveAllListeners();
    if (call)
        button->onClick.AddListener(std::move(call));
}
