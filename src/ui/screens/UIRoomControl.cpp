#include "ui/screens/UIRoomControl.h"

#include "core/GamePause.h"
#include "core/GameSystem.h"
#include "level/HintBook.h"
#include "level/LevelSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Input.h"
#include "services/InputSystem.h"
#include "ui/screens/RoomReveal.h"
#include "ui/screens/UIFormEndGame.h"
#include "ui/screens/UIFormHint.h"

namespace Kestrel::UI {
namespace {

// The room answers its keys only while the player is in it: not in a plot, a pause, a result
// screen or a hint card already open.
bool RoomTakesKeys() {
    if (!GameSystem::IscGameStart || GamePause::IsPaused() || !Control::InputSystem::IsInputEnable)
        return false;
    for (const UIFormBase* form : Platform::Runtime::Current().FindObjectsOfType<UIFormBase>())
        if ((dynamic_cast<const UIFormHint*>(form) || dynamic_cast<const UIFormEndGame*>(form)) &&
            form->gameObject()->ActiveInHierarchy())
            return false;
    return true;
}

} // namespace

void UIRoomControl::OnDisable() {
    if (LevelSystem* level = LevelSystem::Instance())
        level->Events().InteractionRaised.Remove(this, &UIRoomControl::OnInteraction);
    RoomReveal::SetHeld(this, false);
}

void UIRoomControl::OnInteraction(const UIInteraction& interaction) {
    if (interaction.Type() == InteractionType::Click)
        HintBook::MarkTapped(interaction.TargetId());
}

void UIRoomControl::Update() {
    // The level system of the run may come after the room, and its bus outlives a scene.
    if (LevelSystem* level = LevelSystem::Instance();
        level && !level->Events().InteractionRaised.Contains(this))
        level->Events().InteractionRaised.Add(this, &UIRoomControl::OnInteraction);
    using Platform::Input;
    const bool space = Input::GetKey(Platform::KeyCode::Space);
    const bool hint = Input::GetKeyDown(*Platform::KeyCodeFromName("H"));
    // The screens are looked through only when one of the room's keys is down.
    const bool takesKeys = (space || hint) && RoomTakesKeys();
    RoomReveal::SetHeld(this, takesKeys && space);
    if (takesKeys && hint)
        UIFormHint::Open();
}

} // namespace Kestrel::UI
