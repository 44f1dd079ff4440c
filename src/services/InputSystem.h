#pragma once

#include "core/KeptStatic.h"
#include "core/Singleton.h"
#include "services/InputData.h"

namespace Kestrel::Control {

enum class ClickType { None = 0, Entity = 1, Player = 2 };
enum class CursorType { CursorDefault = 0, CursorMake = 1, CursorInteroperable = 2 };

// Key bindings and whether input is on: on while the game is in control.
class InputSystem : public Kestrel::Singleton<InputSystem> {
public:
    inline static RunState<bool> IsInputEnable = false;
    inline static RunState<InputData> Data;
    inline static RunState<int> Number = 0;
    inline static RunState<ClickType> Type = ClickType::None;
    inline static RunState<CursorType> cursorType = CursorType::CursorDefault;

    static bool IsClickEntity() { return Type == ClickType::Entity; }

    void Init() override;
    void Inited() override;
    void Recycle() override;
};

} // namespace Kestrel::Control
