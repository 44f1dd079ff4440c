#pragma once

#include "game/solve/GameModel.h"
#include "platform/content/ContentIssues.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Kestrel::Solve {

// One step of a way through the game: what the player does, in the game's language, the script
// commands that do it on the headless game, and about how many seconds they take.
struct SolutionStep {
    std::string text;
    std::vector<std::string> script;
    double seconds = 0;
    // Of those, the seconds of plots, during which the countdown stands still.
    double plotSeconds = 0;
};

// The shortest way from the start menu to the victory screen, when there is one.
struct Solution {
    bool found = false;
    std::vector<SolutionStep> steps;
    // Seconds from the countdown's start to the door's code, and the countdown's length; both
    // negative when the way starts no countdown.
    double countdownSeconds = -1;
    double countdownLimit = -1;
    std::size_t states = 0;

    // About how long the steps take a quick player.
    double Seconds() const;
    // The steps as a script of the headless game (`kestrel --headless --script`).
    std::string Script() const;
};

// Searches the states a game of the model can be in, breadth first from the start menu, for the
// shortest way to the victory screen, and names what stands in the way of one: a victory that
// cannot be reached, items needed but never given (or used up before they are needed again),
// flags that nothing sets, states from which the victory is lost for good, and objects and items
// that nothing leads to.
class GameSolver {
public:
    explicit GameSolver(const GameModel& model) : model_(model) {}

    Solution Solve(std::vector<Platform::ContentIssue>& findings) const;

private:
    struct State;
    struct Move;
    struct Outcome;
    struct Search;

    Search Explore() const;
    std::vector<Outcome> Moves(const State& state) const;
    bool Apply(State& state, const Move& move, Outcome& outcome) const;
    void RunStories(State& state, Outcome& outcome) const;
    bool Shown(const State& state, int node) const;
    bool Reachable(const State& state, int node) const;
    bool Under(int node, int ancestor) const;
    SolutionStep Describe(const State& before, const Outcome& outcome) const;
    void CheckItems(std::vector<Platform::ContentIssue>& findings) const;
    void CheckFlags(std::vector<Platform::ContentIssue>& findings) const;
    void CheckVictory(const Search& search, std::vector<Platform::ContentIssue>& findings) const;
    void CheckLostStates(const Search& search, std::vector<Platform::ContentIssue>& findings) const;
    void CheckUnreached(const Search& search, std::vector<Platform::ContentIssue>& findings) const;

    const GameModel& model_;
};

} // namespace Kestrel::Solve
