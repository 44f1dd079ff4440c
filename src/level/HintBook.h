#pragma once

#include "data/DataHint.h"

#include <memory>
#include <string_view>

namespace Kestrel {

// Where the player stands in the level's solution, read from the game state: the first hint
// stage (of the data system's, in order) whose conditions all hold. Also how many steps of each
// stage the player has asked for, the puzzles solved and the objects tapped, for this game only:
// a new game forgets them.
class HintBook {
public:
    // The player's stage now; nullptr when no stage holds (everything hinted is done).
    static std::shared_ptr<Data::DataHint> CurrentStage();
    static bool Holds(const Data::DataHintCondition& condition);

    // Steps of `stage` already shown, 0 to its step count (at most three).
    static int Revealed(const Data::DataHint& stage);
    // Shows one more step, unless all are shown; the count of steps shown.
    static int RevealNext(const Data::DataHint& stage);
    static int StepCount(const Data::DataHint& stage);

    static void MarkSolved(std::string_view puzzleId);
    static bool IsSolved(std::string_view puzzleId);
    // Room objects tapped in this game, by target id: a tip read, a switch tried.
    static void MarkTapped(std::string_view targetId);
    static bool IsTapped(std::string_view targetId);
};

} // namespace Kestrel
