#pragma once

#include "platform/runtime/GameObject.h"

namespace Kestrel::UI {

// What the reveal shows on a room object.
enum class RevealMark {
    // Hidden, covered by a screen or with nothing to tap for: no mark.
    None,
    // Something is still to be found, read or solved there: it glows.
    Left,
    // Everything there is read, picked, opened or solved: a quiet check mark.
    Exhausted,
};

// The reveal of what is left: while any holder holds it (a finger on an empty spot of the room,
// the reveal button, the Space key), every room object the player can reach now is marked
// (RevealMark). The marks are those of the moment the reveal began.
class RoomReveal {
public:
    static void SetHeld(const void* holder, bool held);
    static bool IsShown();
    // For a room object (a LevelObjectControl) or a room tip (a UIInteractionTipControl).
    static RevealMark MarkOf(const Platform::GameObject& object);
    // The resource path of the check mark's sprite and the name of the mark's object.
    static constexpr const char* checkSprite = "已查看";
    static constexpr const char* checkObjectName = "已查看标记";
    // The glow of an object without a highlight of its own.
    static constexpr const char* glowSprite = "高亮";
    static constexpr const char* glowObjectName = "剩余标记";

private:
    static void Show(bool shown);
};

} // namespace Kestrel::UI
