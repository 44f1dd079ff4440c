/*
 * Searches a model of the game breadth first, from the start menu to the open door, and reports
 * the shortest way out together with what stands in a player's way. Solve runs the checks that
 * need just the model, then Explore, which expands states through Moves; Moves tries each
 * candidate with Apply, which ends in RunStories so that stories and countdowns react at once. The
 * resulting Search is a graph of states joined by indexes, which the remaining checks read without
 * changing it. Describe turns one edge of it into text, script lines and seconds; Explore breaks
 * ties by those seconds and Solve builds its steps from them. States are numbered in order of
 * distance from the start, and the later checks rely on that order.
 */
#include "game/solve/GameSolver.h"

#include "level/BagSystem.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <unordered_map>

namespace Kestrel::Solve {
namespace {

// Beyond this many states the content is larger than a room should be; the search stops there.
constexpr std::size_t maximumStates = 400000;

constexpr const char* plotForm = "LayerFloating/UIFormPlot";
// Between two taps on a plot.
constexpr double tapSeconds = 0.4;

std::string Quote(const std::string& text) {
    return "“" + text + "”";
}

// A script argument, quoted when it holds a space.
std::string Argument(const std::string& text) {
    return text.find(' ') == std::string::npos ? text : "\"" + text + "\"";
}

// The %g format drops trailing zeros, so 0.4 gives "0.4" and 90.0 gives "90". It keeps six
// significant digits and turns to exponent form from 1000000 on.
std::string Number(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

// The countdown stands still while a plot is read, and stops when the code is accepted.
double CountdownSeconds(const SolutionStep& step) {
    // A step of 12 s of which 7 s are plot reading takes 5 s off the countdown.
    return step.seconds - step.plotSeconds;
}

// The index must not be negative: -1, which the model uses for "none", would become the largest
// size_t. Callers test for -1 first.
std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

// The kind decides which model vector a Move's index points into, so a new kind needs a case in
// Apply and in Describe as well as a candidate in Moves.
enum class MoveKind { Start, Open, Close, Pick, Use, Drawer, Switch, Code };

} // namespace

// One moment of play, copied for each move tried. Explore sizes the vectors to run parallel to the
// model's, so they are indexed without checks. A field added here must also go into Key, or states
// that differ in it alone are merged and the search loses moves.
struct GameSolver::State {
    // Item indexes in the order they were taken. The order matters, because Describe derives the
    // bag slot to drag from it.
    std::vector<int> bag;
    // -1 for a flag never set.
    std::vector<signed char> flags;
    // By pickup; once set, Shown hides the pickup's object and Moves stops offering it.
    std::vector<char> picked;
    // By use target. For a desk's lock this is what keeps the drawer unlocked, even after the desk
    // is closed and opened again.
    std::vector<char> used;
    // -1 for an object as the file writes it.
    std::vector<signed char> toggles;
    // The drawer each desk shows; -1 for none.
    std::vector<signed char> drawers;
    // By story, the index of the step it waits at; equal to the number of steps once the story is
    // over.
    std::vector<int> story;
    // By countdown, 1 from the moment it starts. Nothing sets it back, so a countdown starts once.
    std::vector<char> countdowns;
    // Index into the model's screens; 0 is the room.
    int screen = 0;
    // Set by the Start move, it releases the StartMenu steps of the stories; `started` can go on
    // and off after that, this cannot.
    bool menuDone = false;
    bool started = false;
    bool won = false;

    // The fallback stands in for a flag never set, so two readers with different defaults can see
    // different values until something writes the flag.
    bool Flag(int flag, bool fallback) const { return flags[At(flag)] < 0 ? fallback : flags[At(flag)] == 1; }
    bool Holds(int item) const { return std::find(bag.begin(), bag.end(), item) != bag.end(); }

    // Packs the state into a string for the table of known states. Each value is shifted by 2, so
    // -1 is stored as 1 and 0 as 2, and a bar ends each list, since the bag varies in length. The
    // bag is written in its own order: {3, 5} and {5, 3} count as two states.
    std::string Key() const {
        std::string key;
        const auto add = [&key](const auto& values) {
            for (const auto value : values)
                key += static_cast<char>(value + 2);
            key += '|';
        };
        add(bag);
        add(flags);
        add(picked);
        add(used);
        add(toggles);
        add(drawers);
        add(story);
        add(countdowns);
        key += static_cast<char>(screen + 2);
        // The three booleans share one character: menu done and started but not won gives 1 + 2 +
        // 0 + 2 = 5.
        key += static_cast<char>((menuDone ? 1 : 0) + (started ? 2 : 0) + (won ? 4 : 0) + 2);
        return key;
    }
};

// `index` points into openers, pickups, use targets, desks, switches or doors according to the
// kind; Start and Close leave it at -1. `arg` is the drawer number of a Drawer move and unused
// otherwise.
struct GameSolver::Move {
    MoveKind kind = MoveKind::Start;
    int index = -1;
    int arg = -1;
};

// A move with what came of it. `after` begins as a copy of the state before and is changed in
// place by Apply; the plots are kept in the order the player reads them.
struct GameSolver::Outcome {
    Move move;
    State after;
    std::vector<PlotRead> plots;
    // The countdown the move starts; -1 for none.
    int countdown = -1;
    // The drawer panel closed before the move, because it covers the drawers; -1 for none.
    int closedPanel = -1;
};

// The explored graph. `states`, `parent`, `via` and `next` share one index and must grow together.
// `parent` and `via` hold the chosen shortest way into a state, `next` the states its moves lead
// to, which can repeat or be the state itself. Entry 0 is the start, with parent -1.
struct GameSolver::Search {
    std::vector<State> states;
    std::vector<int> parent;
    std::vector<Outcome> via;
    std::vector<std::vector<int>> next;
    int won = -1;
    // False when the search stopped at maximumStates; then `next` is not filled in for all states,
    // and conclusions that need the whole graph must not be drawn.
    bool complete = true;
};

// An object shows when it and all its ancestors are active, so the walk goes up to the root and
// stops at the first inactive one. For each object the later rules override the earlier: written
// flag, designer call, flag receiver, desk drawer, picked. For example, an object written inactive
// but switched on by a call counts as active, unless its pickup has been picked.
bool GameSolver::Shown(const State& state, int node) const {
    for (int at = node; at >= 0; at = model_.nodes[At(at)].parent) {
        const Node& object = model_.nodes[At(at)];
        bool active = object.activeSelf;
        // A slot still at -1 has had no call, so the value written in the file stands.
        if (object.toggle >= 0 && state.toggles[At(object.toggle)] >= 0)
            active = state.toggles[At(object.toggle)] == 1;
        if (object.flag >= 0)
            active = state.Flag(object.flag, object.flagDefault) == object.shownWhenFlag;
        if (object.desk >= 0)
            active = state.drawers[At(object.desk)] == object.drawer;
        if (object.pickup >= 0 && state.picked[At(object.pickup)])
            active = false;
        if (!active)
            return false;
    }
    return true;
}

// An object counts as being under itself; an ancestor of -1 gives false, since the walk ends
// before it.
bool GameSolver::Under(int node, int ancestor) const {
    for (int at = node; at >= 0; at = model_.nodes[At(at)].parent)
        if (at == ancestor)
            return true;
    return false;
}

// Takes -1 and answers false, so callers may pass an absent drawer button unchecked. The screen
// must match as well: while a close-up is open, the room's objects cannot be tapped.
bool GameSolver::Reachable(const State& state, int node) const {
    return node >= 0 && model_.nodes[At(node)].screen == state.screen && Shown(state, node);
}

// Lets stories and countdowns go as far as they can without the player. One story may set the flag
// another waits for, so the passes repeat until one moves no step. The countdowns come first in a
// pass, and a pass that moved a step is followed by another, so a flag set by the last step still
// starts its countdown.
void GameSolver::RunStories(State& state, Outcome& outcome) const {
    for (bool progressed = true; progressed;) {
        progressed = false;
        for (std::size_t c = 0; c < model_.countdowns.size(); ++c) {
            const Countdown& countdown = model_.countdowns[c];
            // With invert false the countdown starts once the flag is true, with invert true once
            // it is false. An unset flag with default false therefore starts an inverted countdown
            // before the player's first move.
            if (!state.countdowns[c] &&
                state.Flag(countdown.flag, countdown.defaultValue) != countdown.invert) {
                state.countdowns[c] = 1;
                outcome.countdown = static_cast<int>(c);
            }
        }
        for (std::size_t k = 0; k < model_.stories.size(); ++k) {
            const std::vector<StoryStep>& steps = model_.stories[k].steps;
            // `at` refers to the position stored in the state, so a break leaves the story at the
            // step it waits for and the next call resumes there.
            for (int& at = state.story[k]; at < static_cast<int>(steps.size()); ++at) {
                const StoryStep& step = steps[At(at)];
                if (step.kind == StepKind::StartMenu && !state.menuDone)
                    break;
                if (step.kind == StepKind::WaitFlag && state.Flag(step.flag, false) != step.value)
                    break;
                if (step.kind == StepKind::Plot) {
                    // A plot without lines is nothing to read and gets no script, but its effect
                    // on the started state below still applies.
                    if (step.plot.lines > 0)
                        outcome.plots.push_back(step.plot);
                    if (step.startedAfter >= 0)
                        state.started = step.startedAfter == 1;
                } else if (step.kind == StepKind::Give && !state.Holds(step.item)) {
                    // A full bag refuses the item and the story's sequence fails there.
                    if (state.bag.size() >= BagSystem::MaxCount) {
                        // The loop's own ++at then moves this to the end: in a story of 5 steps it
                        // becomes 4, then 5, which counts as finished. The remaining steps are
                        // skipped for good.
                        at = static_cast<int>(steps.size()) - 1;
                        continue;
                    }
                    // Reached when the item is not yet held. A story giving an item already in the
                    // bag passes the step without adding it or writing its flag, whereas picking
                    // up a held item does write the flag.
                    state.bag.push_back(step.item);
                    if (const Item& item = model_.items[At(step.item)]; item.flag >= 0)
                        state.flags[At(item.flag)] = item.flagValue ? 1 : 0;
                } else if (step.kind == StepKind::StartGame || step.kind == StepKind::StopGame) {
                    state.started = step.kind == StepKind::StartGame;
                }
                progressed = true;
            }
        }
    }
}

// Changes `state` by one move, then lets the stories react. It checks nothing that Moves has
// already checked: the item of a Use must be in the bag, and indexes must be valid. False means
// the move cannot be made, which happens for a pickup with a full bag; the state is then still
// untouched.
bool GameSolver::Apply(State& state, const Move& move, Outcome& outcome) const {
    switch (move.kind) {
    case MoveKind::Start:
        state.menuDone = true;
        state.started = true;
        break;
    case MoveKind::Open:
        state.screen = model_.openers[At(move.index)].screen;
        // A desk comes up with its drawers closed whenever its screen is opened. Its lock is kept
        // in `used`, so an unlocked drawer need not be unlocked again.
        for (std::size_t d = 0; d < model_.desks.size(); ++d)
            if (model_.desks[d].screen == state.screen)
                state.drawers[d] = -1;
        break;
    case MoveKind::Close:
        state.screen = 0;
        break;
    case MoveKind::Pick: {
        const Pickup& pickup = model_.pickups[At(move.index)];
        // An item already held is not added twice, so this works even with a full bag; the pickup
        // still disappears, writes its flag, makes its calls and plays its plots.
        if (!state.Holds(pickup.item)) {
            if (state.bag.size() >= BagSystem::MaxCount)
                return false;
            state.bag.push_back(pickup.item);
        }
        if (const Item& item = model_.items[At(pickup.item)]; item.flag >= 0)
            state.flags[At(item.flag)] = item.flagValue ? 1 : 0;
        state.picked[At(move.index)] = 1;
        for (const ActiveCall& call : pickup.onPicked)
            state.toggles[At(model_.nodes[At(call.node)].toggle)] = call.active ? 1 : 0;
        // Assigned before RunStories, which appends: the pickup's own plots are read first, then
        // those of the stories it sets going.
        outcome.plots = pickup.plots;
        break;
    }
    case MoveKind::Use: {
        const UseTarget& target = model_.useTargets[At(move.index)];
        // Needs the item to be in the bag, since erasing at end() is undefined; Moves offers the
        // target only while the item is held. The items behind it move up one slot.
        if (target.consume)
            state.bag.erase(std::find(state.bag.begin(), state.bag.end(), target.item));
        state.used[At(move.index)] = 1;
        for (const ActiveCall& call : target.onSuccess)
            state.toggles[At(model_.nodes[At(call.node)].toggle)] = call.active ? 1 : 0;
        // Using the key on the lock needs the open drawer's panel out of the way. The panel is
        // noted before the drawer is reset, because it is looked up by the drawer's number.
        if (target.desk >= 0 && state.drawers[At(target.desk)] >= 0) {
            outcome.closedPanel = model_.desks[At(target.desk)].contents[At(state.drawers[At(target.desk)])];
            state.drawers[At(target.desk)] = -1;
        }
        break;
    }
    case MoveKind::Drawer:
        if (state.drawers[At(move.index)] >= 0)
            outcome.closedPanel = model_.desks[At(move.index)].contents[At(state.drawers[At(move.index)])];
        // Stored in a signed char, so drawer numbers must stay below 128.
        state.drawers[At(move.index)] = static_cast<signed char>(move.arg);
        break;
    case MoveKind::Switch: {
        const Switch& control = model_.switches[At(move.index)];
        // Toggle starts from the value the switch sees: a flag never set with default true becomes
        // false. After this the flag is 0 or 1 and defaults no longer count for it.
        const bool value = control.mode == GlobalBoolClickMode::SetTrue ? true
                           : control.mode == GlobalBoolClickMode::SetFalse
                               ? false
                               : !state.Flag(control.flag, control.defaultValue);
        state.flags[At(control.flag)] = value ? 1 : 0;
        break;
    }
    case MoveKind::Code:
        state.won = true;
        outcome.plots = model_.doors[At(move.index)].successPlots;
        break;
    }
    // Must come last: the flags, items and menu state written above are what waiting stories and
    // countdowns look at.
    RunStories(state, outcome);
    return true;
}

// Lists what the player can do in a state, each with the state it leads to. A won state has no
// moves. Before the start menu is passed Start is offered; the others need the game to be started,
// so a story that leaves it stopped makes a dead end.
std::vector<GameSolver::Outcome> GameSolver::Moves(const State& state) const {
    std::vector<Move> moves;
    if (state.won)
        return {};
    if (!state.menuDone)
        moves.push_back(Move{MoveKind::Start});
    if (state.started) {
        if (state.screen != 0)
            moves.push_back(Move{MoveKind::Close});
        for (std::size_t p = 0; p < model_.pickups.size(); ++p)
            if (!state.picked[p] && Reachable(state, model_.pickups[p].node))
                moves.push_back(Move{MoveKind::Pick, static_cast<int>(p)});
        for (std::size_t u = 0; u < model_.useTargets.size(); ++u)
            if (state.Holds(model_.useTargets[u].item) && Reachable(state, model_.useTargets[u].node))
                moves.push_back(Move{MoveKind::Use, static_cast<int>(u)});
        for (std::size_t d = 0; d < model_.desks.size(); ++d) {
            const Desk& desk = model_.desks[d];
            for (std::size_t i = 0; i < desk.drawers.size(); ++i) {
                // `used` is read just for the locked drawer, so a desk with a lockedDrawer must
                // also have a valid lock. Without a lock, lockedDrawer is -1 and matches no
                // drawer.
                const bool locked = static_cast<int>(i) == desk.lockedDrawer && !state.used[At(desk.lock)];
                if (!locked && state.drawers[d] != static_cast<int>(i) && Reachable(state, desk.drawers[i]))
                    moves.push_back(Move{MoveKind::Drawer, static_cast<int>(d), static_cast<int>(i)});
            }
        }
        for (std::size_t s = 0; s < model_.switches.size(); ++s)
            if (Reachable(state, model_.switches[s].node))
                moves.push_back(Move{MoveKind::Switch, static_cast<int>(s)});
        for (std::size_t o = 0; o < model_.openers.size(); ++o)
            if (Reachable(state, model_.openers[o].node))
                moves.push_back(Move{MoveKind::Open, static_cast<int>(o)});
        for (std::size_t d = 0; d < model_.doors.size(); ++d) {
            const Door& door = model_.doors[d];
            // One missing key makes the code impossible to type, and so does an empty code.
            const bool typable =
                !door.keys.empty() && std::ranges::none_of(door.keys, [](int key) { return key < 0; });
            // The code counts as known once the items that tell it are in the bag and the flags
            // are true; a required flag never set counts as false. A door that requires nothing is
            // ready at once, which Solve warns about.
            const bool ready =
                std::ranges::all_of(door.requiredItems, [&](int item) { return state.Holds(item); }) &&
                std::ranges::all_of(door.requiredFlags, [&](int flag) { return state.Flag(flag, false); });
            if (door.screen == state.screen && typable && ready)
                moves.push_back(Move{MoveKind::Code, static_cast<int>(d)});
        }
    }
    std::vector<Outcome> outcomes;
    for (const Move& move : moves) {
        // Apply gets `outcome.after` as the state to change and the outcome around it for plots
        // and countdown; the caller's state stays as it was for the next candidate.
        Outcome outcome{move, state, {}, -1, -1};
        if (Apply(outcome.after, move, outcome))
            outcomes.push_back(std::move(outcome));
    }
    return outcomes;
}

// Breadth first, so the first way found to a state has the fewest moves. It goes on after the
// first victory, because the checks need the states beyond the shortest way too. Won states are
// not expanded.
GameSolver::Search GameSolver::Explore() const {
    Search search;
    State start;
    start.flags.assign(model_.flags.size(), -1);
    start.picked.assign(model_.pickups.size(), 0);
    start.used.assign(model_.useTargets.size(), 0);
    start.toggles.assign(At(model_.toggles), -1);
    start.drawers.assign(model_.desks.size(), -1);
    start.story.assign(model_.stories.size(), 0);
    start.countdowns.assign(model_.countdowns.size(), 0);
    Outcome opening{Move{}, start, {}, -1, -1};
    // The stories run once before the first state is keyed, as they do after each move, so known
    // states are those in which nothing more happens by itself.
    RunStories(start, opening);
    std::unordered_map<std::string, int> known{{start.Key(), 0}};
    search.states.push_back(start);
    search.parent.push_back(-1);
    search.via.push_back(opening);
    search.next.emplace_back();
    // Of the shortest ways, the one that leaves the most of the countdown: seconds under it so far.
    std::vector<double> underCountdown{0};
    std::vector<int> depth{0};
    // Goes by index because `states` grows in the loop and push_back can move its elements; a
    // reference into it must not be kept across one.
    for (std::size_t at = 0; at < search.states.size(); ++at) {
        if (search.states[at].won) {
            // Among victories at the same depth, the one with less time under the countdown wins;
            // deeper ones never replace it.
            const bool better = search.won < 0 || (depth[at] == depth[At(search.won)] &&
                                                   underCountdown[at] < underCountdown[At(search.won)]);
            if (better)
                search.won = static_cast<int>(at);
            continue;
        }
        for (Outcome& outcome : Moves(search.states[at])) {
            // The move that starts the countdown is already counted with its own seconds, less its
            // plots; Solve adds up the time in the same way.
            const bool counting =
                std::ranges::any_of(outcome.after.countdowns, [](char running) { return running; });
            const double seconds =
                counting ? underCountdown[at] + CountdownSeconds(Describe(search.states[at], outcome)) : 0.0;
            // The index stored is the one the new state gets from the push_back below, so nothing
            // may be added to `states` in between.
            auto [found, added] =
                known.try_emplace(outcome.after.Key(), static_cast<int>(search.states.size()));
            const std::size_t to = At(found->second);
            if (added) {
                if (search.states.size() >= maximumStates) {
                    search.complete = false;
                    return search;
                }
                search.states.push_back(outcome.after);
                search.parent.push_back(static_cast<int>(at));
                // Moves the outcome away, so its `after` must have been copied into `states`
                // before this.
                search.via.push_back(std::move(outcome));
                search.next.emplace_back();
                underCountdown.push_back(seconds);
                depth.push_back(depth[at] + 1);
            } else if (depth[to] == depth[at] + 1 && seconds < underCountdown[to]) {
                search.parent[to] = static_cast<int>(at);
                search.via[to] = std::move(outcome);
                underCountdown[to] = seconds;
            }
            search.next[at].push_back(found->second);
        }
    }
    return search;
}

// Writes one move out for the player, as text and as script lines, with an estimate of its
// seconds. `before` must be the state the move was made from: the bag slot and the screen to close
// are read from it, while the result of a switch and the victory come from `outcome.after`.
SolutionStep GameSolver::Describe(const State& before, const Outcome& outcome) const {
    SolutionStep step;
    const auto command = [&step](std::string line, double seconds = 0) {
        step.script.push_back(std::move(line));
        step.seconds += seconds;
    };
    const auto wait = [&command](double seconds) { command("wait " + Number(seconds), seconds); };
    const auto tap = [&](int node) { command("tap " + Argument(model_.nodes[At(node)].tapName)); };
    const auto name = [&](int node) { return Quote(model_.nodes[At(node)].name); };
    // A closer belongs to the panel when it lies under it. The text is empty until the first
    // match, so one closer is tapped; the cases below append to the text for that reason.
    if (outcome.closedPanel >= 0)
        for (const Desk& desk : model_.desks)
            for (const int closer : desk.closers)
                if (Under(closer, outcome.closedPanel) && step.text.empty()) {
                    step.text = "关上拉开的抽屉，";
                    tap(closer);
                    wait(0.3);
                }
    const Move& move = outcome.move;
    switch (move.kind) {
    case MoveKind::Start:
        step.text += "点“开始游戏”，看完开场。";
        // Counts 1 s towards the step's time, whatever the 10 in the command; the other wait-until
        // lines likewise count 1 s or nothing.
        command("wait-until 10 expect-text 开始游戏", 1);
        command("tap-text 开始游戏");
        break;
    case MoveKind::Open:
        step.text += "点" + name(model_.openers[At(move.index)].node) + "，看它的特写。";
        tap(model_.openers[At(move.index)].node);
        wait(0.5);
        break;
    case MoveKind::Close:
        step.text += "点返回，回到房间。";
        // The screen is taken from `before`, because the move has already set `after` back to the
        // room.
        if (const int closer = model_.screens[At(before.screen)].closer; closer >= 0)
            tap(closer);
        else
            command("key Escape");
        wait(0.5);
        break;
    case MoveKind::Pick: {
        const Pickup& pickup = model_.pickups[At(move.index)];
        step.text +=
            "点" + name(pickup.node) +
            (before.Holds(pickup.item) ? "。"
                                       : "，把" + Quote(model_.items[At(pickup.item)].id) + "放进背包。");
        tap(pickup.node);
        wait(0.5);
        command("tap-if UITipImage/Main/Panel/ButtonClose");
        wait(0.4);
        break;
    }
    case MoveKind::Use: {
        const UseTarget& target = model_.useTargets[At(move.index)];
        // Counted from 0 in the bag as it was before the move, since a consumed item is already
        // gone from `after`: with the bag {4, 7, 2}, item 7 is in BagSlot_1.
        const auto slot = std::find(before.bag.begin(), before.bag.end(), target.item) - before.bag.begin();
        step.text +=
            "把背包里的" + Quote(model_.items[At(target.item)].id) + "拖到" + name(target.node) + "上。";
        command("drag BagSlot_" + std::to_string(slot) + " " +
                Argument(model_.nodes[At(target.node)].tapName));
        wait(0.4);
        command("tap-if UITip/Main/Panel/ButtonClose");
        wait(0.3);
        break;
    }
    case MoveKind::Drawer: {
        const int node = model_.desks[At(move.index)].drawers[At(move.arg)];
        step.text += "点" + name(node) + "，拉开它。";
        tap(node);
        wait(0.5);
        break;
    }
    case MoveKind::Switch: {
        const Switch& control = model_.switches[At(move.index)];
        // The fallback plays no part, since Apply has just written the flag.
        const bool value = outcome.after.Flag(control.flag, false);
        step.text += "点" + name(control.node) + "，" + Quote(model_.flags[At(control.flag)].id) + "变为" +
                     (value ? "“是”。" : "“否”。");
        tap(control.node);
        wait(0.4);
        break;
    }
    case MoveKind::Code: {
        const Door& door = model_.doors[At(move.index)];
        step.text += "在键盘上输入 " + door.code + "。";
        for (const int key : door.keys) {
            tap(key);
            wait(0.2);
        }
        break;
    }
    }
    if (outcome.countdown >= 0)
        step.text += "倒计时开始（" + Number(model_.countdowns[At(outcome.countdown)].seconds) + " 秒）。";
    if (!outcome.plots.empty()) {
        std::string read;
        for (const PlotRead& plot : outcome.plots) {
            // This `before` is a time, taken ahead of the wait so that the wait counts as plot
            // time; it hides the state of the same name.
            read += (read.empty() ? "" : "和") + Quote(plot.id) + "（" + std::to_string(plot.lines) + " 句）";
            // A tap finishes a line being typed, the next one goes on; a plot may end sooner by itself.
            const double before = step.seconds;
            command("wait-until 15 expect-text " + Argument(plot.first), 1);
            // One tap for each 0.4 s of the plot, one more per line and one to spare. A plot of 3
            // lines and 4.1 s gets 10 + 3 + 1 = 14 taps, which with the first wait makes 5.6 + 1 =
            // 6.6 s of plot time.
            const int taps = static_cast<int>(plot.seconds / tapSeconds) + plot.lines + 1;
            for (int i = 0; i < taps; ++i) {
                command(std::string("tap-if ") + plotForm);
                wait(tapSeconds);
            }
            step.plotSeconds += step.seconds - before;
        }
        step.text += "读完剧情" + read + "。";
        command("wait-until 30 expect-no-text " + Argument(outcome.plots.back().last));
    }
    if (outcome.after.won) {
        step.text += "门开了：胜利。";
        command("wait-until 30 expect-active VictoryRoot");
    } else if (outcome.after.started && !outcome.plots.empty()) {
        // Plots that stop the game start it again when they end; a tap before that is lost.
        command("wait-until 60 expect-state started true");
    }
    return step;
}

double Solution::Seconds() const {
    double total = 0;
    for (const SolutionStep& step : steps)
        total += step.seconds;
    return total;
}

// The header's time includes plot reading and is rounded by adding 0.5: 123.6 s becomes 124. Steps
// are numbered from 1, and their text goes into # lines between the commands.
std::string Solution::Script() const {
    std::string script =
        "# The shortest way out, written by kestrel-tool solve: " + std::to_string(steps.size()) +
        " steps, about " + std::to_string(static_cast<int>(Seconds() + 0.5)) + " seconds.\n";
    for (std::size_t i = 0; i < steps.size(); ++i) {
        script += "\n# " + std::to_string(i + 1) + ". " + steps[i].text + "\n";
        for (const std::string& line : steps[i].script)
            script += line + "\n";
    }
    return script;
}

// Adds its findings and returns the shortest solution, or one with `found` false when no state is
// won. The item and flag checks come before the search and do not depend on it, so they report
// even when it is cut short.
Solution GameSolver::Solve(std::vector<Platform::ContentIssue>& findings) const {
    for (const Door& door : model_.doors)
        if (door.requiredItems.empty() && door.requiredFlags.empty())
            findings.push_back(
                Platform::ContentIssue{door.place.file, door.place.where,
                                       "the door requires nothing, so its code counts as known from the "
                                       "start: name the items that tell "
                                       "it in requiredItems (and flags in requiredGlobalBoolFlagIds)",
                                       Platform::IssueLevel::Warning});
    CheckItems(findings);
    CheckFlags(findings);
    const Search search = Explore();
    Solution solution;
    solution.states = search.states.size();
    if (!search.complete)
        findings.push_back(Platform::ContentIssue{
            model_.screens.front().place.file, "",
            "the search stopped after " + std::to_string(search.states.size()) +
                " states: the game has more than a room should, and what follows is of those only",
            Platform::IssueLevel::Warning});
    CheckVictory(search, findings);
    CheckLostStates(search, findings);
    CheckUnreached(search, findings);
    if (search.won < 0)
        return solution;
    std::vector<int> path;
    // Walks back from the victory and stops at state 0, which no move led to; the reversed path
    // thus starts with the player's first move.
    for (int at = search.won; at > 0; at = search.parent[At(at)])
        path.push_back(at);
    std::reverse(path.begin(), path.end());
    solution.found = true;
    int countdown = -1;
    for (const int at : path) {
        const Outcome& outcome = search.via[At(at)];
        SolutionStep step = Describe(search.states[At(search.parent[At(at)])], outcome);
        // Measures the first countdown to start on the path; a later one does not reset the sum.
        // The step that starts it is included.
        if (outcome.countdown >= 0 && countdown < 0) {
            countdown = outcome.countdown;
            solution.countdownSeconds = 0;
            solution.countdownLimit = model_.countdowns[At(countdown)].seconds;
        }
        if (countdown >= 0)
            solution.countdownSeconds += CountdownSeconds(step);
        solution.steps.push_back(std::move(step));
    }
    if (countdown >= 0 && solution.countdownSeconds > solution.countdownLimit) {
        const Place& place = model_.countdowns[At(countdown)].place;
        findings.push_back(Platform::ContentIssue{
            place.file, place.where,
            "the shortest way out takes about " + Number(static_cast<int>(solution.countdownSeconds + 0.5)) +
                " s after the countdown starts, more than its " + Number(solution.countdownLimit) +
                " s: no player escapes in time"});
    }
    return solution;
}

// Compares how often each item is given with how often it is needed, without looking at the order
// of play. Consuming targets need one copy each; the doors together need one more, because a door
// looks in the bag but takes nothing out.
void GameSolver::CheckItems(std::vector<Platform::ContentIssue>& findings) const {
    for (std::size_t item = 0; item < model_.items.size(); ++item) {
        const std::string& id = model_.items[item].id;
        std::vector<const Place*> usedUp;
        std::vector<const Place*> needed;
        for (const UseTarget& target : model_.useTargets)
            if (target.item == static_cast<int>(item)) {
                needed.push_back(&target.place);
                if (target.consume)
                    usedUp.push_back(&target.place);
            }
        const Place* held = nullptr;
        for (const Door& door : model_.doors)
            if (std::ranges::find(door.requiredItems, static_cast<int>(item)) != door.requiredItems.end()) {
                held = &door.place;
                needed.push_back(held);
            }
        const std::size_t given = model_.givers[item].size();
        if (given == 0) {
            for (const Place* place : needed)
                findings.push_back(Platform::ContentIssue{
                    place->file, place->where,
                    "the item \"" + id + "\" is needed here, but no pickup and no story step gives it"});
            continue;
        }
        const std::size_t needs = usedUp.size() + (held ? 1 : 0);
        if (needs > given) {
            // Names the first place that goes short. Given once with two consuming targets, that
            // is usedUp[1], the second target; given once with one target and a door, it is the
            // door. Since needs exceed given, usedUp[given] exists whenever the door is not
            // chosen.
            const Place* second = held && usedUp.size() == given ? held : usedUp[given];
            findings.push_back(Platform::ContentIssue{
                second->file, second->where,
                "the item \"" + id + "\" is given " + std::to_string(given) +
                    (given == 1 ? " time" : " times") + " but needed " + std::to_string(needs) + " times: " +
                    (held ? "the door needs it in the bag, " : "") + std::to_string(usedUp.size()) +
                    " use target" + (usedUp.size() == 1 ? " uses" : "s use") + " it up"});
        }
    }
}

// Looks at flags that are read somewhere but set to true nowhere. The kind of reader decides the
// level: a story file or a door's requirement blocks the game and is an error, anything else just
// never changes its looks and is a warning.
void GameSolver::CheckFlags(std::vector<Platform::ContentIssue>& findings) const {
    for (std::size_t flag = 0; flag < model_.flags.size(); ++flag) {
        if (!model_.writers[flag].empty() || model_.readers[flag].empty())
            continue;
        // What waits for the flag never goes on; what only shows it never changes.
        for (const Place& place : model_.readers[flag]) {
            const bool waits = place.file.ends_with(".xml") ||
                               place.where.find("requiredGlobalBoolFlagIds") != std::string::npos;
            findings.push_back(Platform::ContentIssue{
                place.file, place.where,
                "the flag \"" + model_.flags[flag].id + "\" is read here, but no switch and no item sets it" +
                    (waits ? ": what waits for it waits for ever" : ": what shows it never changes"),
                waits ? Platform::IssueLevel::Error : Platform::IssueLevel::Warning});
        }
    }
}

// Explains why no state is won, by the first door. The reasons are tried from the earliest
// obstacle to the latest: the game not starting, the keypad, the close-up, then the requirements,
// so the one reported is the first to solve.
void GameSolver::CheckVictory(const Search& search, std::vector<Platform::ContentIssue>& findings) const {
    if (search.won >= 0)
        return;
    const Place place = model_.doors.empty() ? model_.screens.front().place : model_.doors.front().place;
    std::string why = "no door with a code is in the game";
    if (!model_.doors.empty()) {
        const Door& door = model_.doors.front();
        const bool typable =
            !door.keys.empty() && std::ranges::none_of(door.keys, [](int key) { return key < 0; });
        const bool opened =
            std::ranges::any_of(search.states, [&](const State& s) { return s.screen == door.screen; });
        const bool played = std::ranges::any_of(search.states, [](const State& s) { return s.started; });
        why = !played    ? "the game never starts: the story leaves it stopped after the start menu"
              : !typable ? "the door's code cannot be typed on its keypad"
              : !opened  ? "the door's close-up is never opened"
                         : "with the door's close-up open, what it requires is never all there";
        // Looks for each required item separately in the states with the door open. An item can be
        // there at one time and missing at another, so no item may be named even though they are
        // never all there together.
        if (typable && opened)
            for (const int item : door.requiredItems)
                if (std::ranges::none_of(search.states, [&](const State& s) {
                        return s.screen == door.screen && s.Holds(item);
                    }))
                    why += "; the bag never holds \"" + model_.items[At(item)].id + "\" there";
    }
    findings.push_back(Platform::ContentIssue{
        place.file, place.where,
        "the victory cannot be reached from the start menu: of the " + std::to_string(search.states.size()) +
            " states the game can be in, none opens the door (" + why + ")"});
}

// Finds the moves after which victory is out of reach. It needs the whole graph: after a search
// cut short, a state might look lost merely because its moves were not followed, so it returns
// early then, and also when nothing is won.
void GameSolver::CheckLostStates(const Search& search, std::vector<Platform::ContentIssue>& findings) const {
    if (search.won < 0 || !search.complete)
        return;
    std::vector<std::vector<int>> previous(search.states.size());
    for (std::size_t from = 0; from < search.next.size(); ++from)
        for (const int to : search.next[from])
            previous[At(to)].push_back(static_cast<int>(from));
    std::vector<char> winnable(search.states.size(), 0);
    std::deque<int> todo;
    for (std::size_t at = 0; at < search.states.size(); ++at)
        if (search.states[at].won) {
            winnable[at] = 1;
            todo.push_back(static_cast<int>(at));
        }
    // Spreads backwards from the victories, so that in the end the marked states are those from
    // which some series of moves wins.
    while (!todo.empty()) {
        const int at = todo.front();
        todo.pop_front();
        for (const int before : previous[At(at)])
            if (!winnable[At(before)]) {
                winnable[At(before)] = 1;
                todo.push_back(before);
            }
    }
    // The first lost state of each cause, in the order the search met them: the shortest way there.
    // A cause is an item used up (by its index), a bag filled up (-1), or anything else (-2).
    std::map<int, int> firstOfCause;
    for (std::size_t at = 0; at < search.states.size(); ++at) {
        // Keeps the states where the way out is lost by the last move: lost themselves, but with a
        // parent that could still win. State 0 is winnable here, because the victory was found
        // from it, so its parent of -1 is never looked up.
        if (winnable[at] || !winnable[At(search.parent[at])])
            continue;
        const Move& fatal = search.via[at].move;
        // A target that gives the item back falls under -2, since using it leaves the bag as it
        // was.
        const int cause = fatal.kind == MoveKind::Use && model_.useTargets[At(fatal.index)].consume
                              ? model_.useTargets[At(fatal.index)].item
                          : fatal.kind == MoveKind::Pick ? -1
                                                         : -2;
        firstOfCause.try_emplace(cause, static_cast<int>(at));
    }
    // Lists the items in the bag that no target uses up, which therefore hold their slots to the
    // end.
    const auto kept = [&](const State& state) {
        std::string items;
        for (const int item : state.bag)
            if (std::ranges::none_of(model_.useTargets,
                                     [&](const UseTarget& t) { return t.item == item && t.consume; }))
                items += (items.empty() ? "" : ", ") + model_.items[At(item)].id;
        return items;
    };
    // The map goes by ascending cause: -2 first, then -1, then the used-up items by index.
    for (const auto& [cause, at] : firstOfCause) {
        std::vector<int> path;
        for (int step = at; step > 0; step = search.parent[At(step)])
            path.push_back(step);
        std::reverse(path.begin(), path.end());
        std::string steps;
        for (const int step : path)
            steps += (steps.empty() ? "" : " ") +
                     Describe(search.states[At(search.parent[At(step)])], search.via[At(step)]).text;
        const Move& move = search.via[At(at)].move;
        // The place is that of the pickup or target behind the fatal move; other moves are
        // reported at the room.
        const Place& place = move.kind == MoveKind::Use    ? model_.useTargets[At(move.index)].place
                             : move.kind == MoveKind::Pick ? model_.pickups[At(move.index)].place
                                                           : model_.screens.front().place;
        const std::string why = cause >= 0    ? "\"" + model_.items[At(cause)].id + "\" is used up"
                                : cause == -1 ? "the bag fills up with what nothing takes out again: " +
                                                    kept(search.states[At(at)])
                                              : "the way out is gone";
        findings.push_back(Platform::ContentIssue{
            place.file, place.where, "the escape can be lost for good here (" + why + "), after: " + steps});
    }
}

// Gathers over all states found what was ever reachable, held or used, then warns about content
// that never was. Being reachable once is enough, even in a state from which the game can no
// longer be won.
void GameSolver::CheckUnreached(const Search& search, std::vector<Platform::ContentIssue>& findings) const {
    std::vector<char> seen(model_.nodes.size(), 0);
    std::vector<char> held(model_.items.size(), 0);
    std::vector<char> used(model_.useTargets.size(), 0);
    for (const State& state : search.states) {
        for (std::size_t node = 0; node < model_.nodes.size(); ++node)
            if (!seen[node] && Reachable(state, static_cast<int>(node)))
                seen[node] = 1;
        for (const int item : state.bag)
            held[At(item)] = 1;
        for (std::size_t u = 0; u < used.size(); ++u)
            used[u] = used[u] || state.used[u];
    }
    // Reports an object that no state shows and returns whether it did, so callers can avoid a
    // second finding for the same cause. An absent object (-1) is not reported.
    const auto unseen = [&](int node, const Place& place, const std::string& what) {
        if (node < 0 || seen[At(node)])
            return false;
        findings.push_back(Platform::ContentIssue{place.file, place.where,
                                                  "nothing leads to \"" + model_.nodes[At(node)].tapName +
                                                      "\": no state of the game shows it, so " + what,
                                                  Platform::IssueLevel::Warning});
        return true;
    };
    // Marks items whose unreachable pickup has been reported, so the last loop does not name them
    // again.
    std::vector<char> itemNamed(model_.items.size(), 0);
    for (const Pickup& pickup : model_.pickups)
        if (unseen(pickup.node, pickup.place,
                   "its item \"" + model_.items[At(pickup.item)].id + "\" is never picked"))
            itemNamed[At(pickup.item)] = 1;
    for (const Opener& opener : model_.openers)
        unseen(opener.node, opener.place, "its close-up never opens");
    for (const Switch& control : model_.switches)
        unseen(control.node, control.place, "its flag is never switched");
    for (const Tip& tip : model_.tips)
        unseen(tip.node, tip.place, "its tip is never read");
    for (std::size_t u = 0; u < model_.useTargets.size(); ++u) {
        const UseTarget& target = model_.useTargets[u];
        // `unseen` comes first on purpose: an unreachable target gets its own finding, and the one
        // about the bag is kept for targets that can be reached but were never used.
        if (!unseen(target.node, target.place, "it never takes its item") && !used[u])
            findings.push_back(
                Platform::ContentIssue{target.place.file, target.place.where,
                                       "\"" + model_.nodes[At(target.node)].tapName + "\" never takes \"" +
                                           model_.items[At(target.item)].id +
                                           "\": whenever it can be reached, the bag does not hold it",
                                       Platform::IssueLevel::Warning});
    }
    // Items without a giver are left out, both because CheckItems reports them where they are
    // needed and because the finding is placed at the first giver.
    for (std::size_t item = 0; item < model_.items.size(); ++item)
        if (!held[item] && !itemNamed[item] && !model_.givers[item].empty())
            findings.push_back(
                Platform::ContentIssue{model_.givers[item].front().file, model_.givers[item].front().where,
                                       "the item \"" + model_.items[item].id + "\" never reaches the bag",
                                       Platform::IssueLevel::Warning});
}

} // namespace Kestrel::Solve
