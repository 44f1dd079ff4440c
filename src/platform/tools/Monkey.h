#pragma once

#include "platform/tools/ScriptGameState.h"
#include "platform/ui/UIElement.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace Platform {

class HeadlessHost;

enum class MonkeyAction { TapObject, TapPoint, DragItem, Drag, Escape, Wait, Restart };
inline constexpr std::size_t monkeyActionKinds = 7;

// What the host held right after a restart had settled.
struct MonkeyRestart {
    long long action = 0;          // 1-based
    std::size_t residentBytes = 0; // 0 where the system does not tell
    // Held on the heap; under a sanitizer what its allocator hands out, its quarantine of freed
    // blocks left out. 0 where the allocator does not tell.
    std::size_t heapBytes = 0;
    // Components in the loaded scenes, kept objects included: the same after every restart.
    std::size_t sceneComponents = 0;
    // Every game object and component, templates loaded on first use and kept included.
    std::size_t liveObjects = 0;
};

enum class MonkeyMemory { NotJudged, Flat, Grew };

struct MonkeyFigures {
    std::uint64_t seed = 0;
    long long actions = 0;
    std::array<long long, monkeyActionKinds> byKind{};
    std::vector<MonkeyRestart> restarts;
    // Judged from the second restart on; what was judged is in memoryJudged.
    MonkeyMemory memory = MonkeyMemory::NotJudged;
    std::string memoryJudged;
    // The most actions in a row after which the screen dump (objects, texts, state) was unchanged.
    long long longestUnchanged = 0;
    long long longestUnchangedEnd = 0; // the action that ended that run
    std::int64_t frames = 0;
    double seconds = 0;
    // A hash of every action and its points: equal for runs that played the same.
    std::uint64_t digest = 0;
};

struct MonkeyResult {
    bool ok = true;
    std::string message; // why it failed
    MonkeyFigures figures;
};

// Plays random actions on a headless host as a careless player would: taps on drawn objects that
// a pointer reaches and on random points, drags between them (draggable objects onto drop
// targets too), Escape, waits of random length and restarts of the game. Every choice draws
// from Random, so a seed replays a run. It fails when the screen is stuck (no action changed the
// dump for stuckAfter actions) or when memory grew across restarts.
class Monkey {
public:
    static constexpr long long defaultStuckAfter = 2000;

    // `restart` starts a new game as the result screen's restart does; without it there are no
    // restarts. `state` adds the game's state to what is watched for a change.
    Monkey(HeadlessHost& host, ScriptGameState state, std::function<void()> restart);

    void SetStuckAfter(long long actions) { stuckAfter_ = actions; }
    MonkeyResult Run(long long actions);

    // The figures and, on failure, the reason, one item a line.
    static void Print(const MonkeyResult& result, std::ostream& out);

private:
    // Judges figures.memory; when it grew, says how.
    static std::string JudgeMemory(MonkeyFigures& figures);
    MonkeyAction Play(MonkeyAction action, std::uint64_t& digest);
    MonkeyRestart Restart(long long action);
    // A hash of the screen dump's objects and the game's state; collects the frame's graphics
    // into elements_, which the next action picks its targets from.
    std::uint64_t ScreenHash();

    HeadlessHost& host_;
    ScriptGameState state_;
    std::function<void()> restart_;
    long long stuckAfter_ = defaultStuckAfter;
    std::vector<UIElement> elements_;
};

} // namespace Platform
