#pragma once

#include <functional>

namespace Kestrel {

// How long a static of the game holds what it holds. A game's (the state record, the hints asked
// for) starts anew with every new game. The run's (the configuration the program starts with,
// the player's settings, the hooks the composition sets, the listeners of kept objects, what the
// screens keep between scenes) outlives a new game and starts anew only with a new run, as a
// test makes.
enum class StateLifetime { Game, Run };

// The one place the game's statics are put back: every GameState and RunState adds itself here
// when it is made, with the value it was made with, so that none can be left out.
class StaticState {
public:
    // Puts every static of `lifetime` back to the value it was made with; a new run puts back the
    // game's too. Statics not made yet (a function's, before its first call) hold that value still.
    static void Reset(StateLifetime lifetime);
    // Called by the statics themselves; `restore` puts one back.
    static void Add(StateLifetime lifetime, std::function<void()> restore);
};

} // namespace Kestrel
