#include "services/InputSystem.h"

namespace Kestrel::Control {

void InputSystem::Init() {
    Singleton::Init();
    Data = InputData{};
}

void InputSystem::Inited() {
    Singleton::Inited();
    IsInputEnable = true;
}

void InputSystem::Recycle() {
    Singleton::Recycle();
    IsInputEnable = false;
}

} // namespace Kestrel::Control
