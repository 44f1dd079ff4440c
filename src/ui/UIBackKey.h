#pragma once

namespace Kestrel::UI {

// What the back key (Escape, a phone's back key) does to a screen that is the top one shown.
enum class UIBackKey {
    // Closes it, as its own close button would.
    Close,
    // Leaves it and everything under it alone: a screen the player must answer (a plot, a menu,
    // the result) or one that covers the game.
    Keep,
    // Looks past it to the screen below: a bar that stays up with the game, a tint.
    PassBelow,
};

// What the back key met.
enum class UIBackKeyOutcome {
    // The top tip or screen closed.
    Closed,
    // A screen that keeps it.
    Kept,
    // No tip or screen over the room: the bare room, or nothing at all.
    Nothing,
};

} // namespace Kestrel::UI
