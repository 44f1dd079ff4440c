#pragma once

#include "level/GlobalBoolClickMode.h"
#include "platform/content/ContentIssues.h"

#include <memory>
#include <string>
#include <vector>

namespace Kestrel {
namespace Data {
class DataPlot;
}

namespace Solve {

// Where a part of the game is written, for a finding about it: the file and the JSON pointer
// ("/children/0/components/2") or, in a story file, the line.
struct Place {
    std::string file;
    std::string where;
};

// A designer call that shows or hides an object of the model.
struct ActiveCall {
    int node = -1;
    bool active = false;
};

// A plot the player reads through: its number of lines, and its first and last line, by which a
// script sees it begin and end.
struct PlotRead {
    std::string id;
    int lines = 0;
    std::string first;
    std::string last;
    // How long a quick player takes: each line is tapped out, then waits its time after.
    double seconds = 0;
};

// An object of a screen. What shows or hides it: its own active flag as written, a designer call
// (`toggle` names its slot in the state), a flag receiver, a desk that shows it as a drawer's
// content, or its pickup once picked.
struct Node {
    std::string name;
    // The shortest path suffix that names it alone among the model's objects, for a script's tap.
    std::string tapName;
    int parent = -1;
    int screen = 0;
    bool activeSelf = true;
    int toggle = -1;
    int flag = -1;
    bool flagDefault = false;
    bool shownWhenFlag = true;
    int desk = -1;
    int drawer = -1;
    int pickup = -1;
};

struct Pickup {
    int node = -1;
    int item = -1;
    std::vector<ActiveCall> onPicked;
    std::vector<PlotRead> plots;
    Place place;
};

struct Opener {
    int node = -1;
    int screen = -1;
    Place place;
};

struct Switch {
    int node = -1;
    int flag = -1;
    GlobalBoolClickMode mode = GlobalBoolClickMode::Toggle;
    bool defaultValue = false;
    Place place;
};

// An item-use target, the desk's lock included (`desk` is then its desk).
struct UseTarget {
    int node = -1;
    int item = -1;
    bool consume = true;
    std::vector<ActiveCall> onSuccess;
    int desk = -1;
    bool successTip = false;
    Place place;
};

struct Desk {
    int screen = -1;
    // The drawer buttons; -1 where the template names none.
    std::vector<int> drawers;
    // The content panels, by drawer; -1 where there is none.
    std::vector<int> contents;
    // The buttons that close the drawers' content panels.
    std::vector<int> closers;
    // The use target of the locked drawer; -1 without a lock.
    int lock = -1;
    int lockedDrawer = -1;
};

struct Door {
    int screen = -1;
    std::string code;
    // The key to tap for each character of the code; -1 where the keypad has none.
    std::vector<int> keys;
    std::vector<int> requiredItems;
    std::vector<int> requiredFlags;
    std::vector<PlotRead> successPlots;
    Place place;
};

// The room (screen 0) or a close-up opened from it.
struct Screen {
    std::string name;
    // The object whose tap closes it; -1: the Escape key does.
    int closer = -1;
    Place place;
};

struct Item {
    std::string id;
    std::string record;
    int flag = -1;
    bool flagValue = true;
    Place place;
};

struct Flag {
    std::string id;
};

enum class StepKind { StartMenu, WaitFlag, Plot, Give, StartGame, StopGame };

// One step of a story tree, which runs its steps in turn.
struct StoryStep {
    StepKind kind = StepKind::StartMenu;
    int flag = -1;
    bool value = true;
    int item = -1;
    PlotRead plot;
    // A plot's effect on the game's started state after it: 1 started, 0 stopped, -1 unchanged.
    int startedAfter = -1;
    Place place;
};

struct Story {
    std::vector<StoryStep> steps;
};

struct Tip {
    int node = -1;
    Place place;
};

struct Countdown {
    int flag = -1;
    bool invert = false;
    bool defaultValue = false;
    float seconds = 0;
    Place place;
};

// The game as the content makes it, reduced to what decides whether it can be finished: the
// room's objects and the close-ups they open, pickups, use targets, the desk's lock, switches
// and the flags they write and show, the door's code, the story's steps and the countdown.
class GameModel {
public:
    // Reads the first scene and every close-up its objects open from the resource folder; what
    // the model cannot follow is added to `findings`.
    static GameModel Build(std::vector<Platform::ContentIssue>& findings);

    std::vector<Node> nodes;
    std::vector<Screen> screens;
    std::vector<Pickup> pickups;
    std::vector<Opener> openers;
    std::vector<Switch> switches;
    std::vector<UseTarget> useTargets;
    std::vector<Desk> desks;
    std::vector<Door> doors;
    std::vector<Item> items;
    std::vector<Flag> flags;
    std::vector<Story> stories;
    std::vector<Countdown> countdowns;
    // Objects with a click tip, which lead nowhere but are there to be found.
    std::vector<Tip> tips;
    // The number of objects that designer calls show or hide (their `toggle` slots).
    int toggles = 0;
    // What gives each item (pickups, story steps), by item.
    std::vector<std::vector<Place>> givers;
    // What sets each flag to true, and what reads it, by flag.
    std::vector<std::vector<Place>> writers;
    std::vector<std::vector<Place>> readers;

    int ItemIndex(const std::string& id, const std::string& record);
    int FlagIndex(const std::string& id);
};

} // namespace Solve
} // namespace Kestrel
