#include "platform/tools/Monkey.h"

#include "platform/audio/AudioBackend.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/host/HeadlessHost.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Random.h"
#include "platform/tools/ScreenDump.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UIFrame.h"

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' runtimes define it; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#define KESTREL_SANITIZED_HEAP 1
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <numeric>
#include <ostream>
#include <sstream>

namespace Platform {

namespace {
constexpr std::array<std::string_view, monkeyActionKinds> actionNames{
    "tap-object", "tap-point", "drag-item", "drag", "escape", "wait", "restart"};
// Chances in a thousand, in the order of MonkeyAction: mostly taps on what is there, as a player
// taps; a restart now and then, as it reloads a scene and is the slowest action.
constexpr std::array<int, monkeyActionKinds> weights{440, 100, 100, 100, 50, 207, 3};
// Frames a restart is given to load the scene again before memory is measured.
constexpr int restartSettleFrames = 180;
// Restarts that each half of a run needs for all objects and memory to be judged.
constexpr int halfRestarts = 3;

std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0, resident = 0;
    if (!(statm >> size >> resident))
        return 0;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::size_t HeapBytes() {
#if defined(KESTREL_SANITIZED_HEAP)
    return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#else
    return 0;
#endif
}

// Under a sanitizer resident memory also holds the quarantine of freed blocks, hundreds of
// megabytes that fill over the whole run, so only the heap in use tells growth there.
#if defined(KESTREL_SANITIZED_HEAP)
constexpr bool residentTellsGrowth = false;
#else
constexpr bool residentTellsGrowth = true;
#endif

void Mix(std::uint64_t& digest, std::uint64_t value) {
    // FNV-1a over the value's bytes.
    for (int i = 0; i < 8; ++i) {
        digest ^= (value >> (8 * i)) & 0xff;
        digest *= 0x100000001b3ULL;
    }
}

void Mix(std::uint64_t& digest, Vector2 point) {
    Mix(digest, static_cast<std::uint64_t>(std::lround(point.x)));
    Mix(digest, static_cast<std::uint64_t>(std::lround(point.y)));
}

bool OnScreen(Vector2 point) {
    return point.x >= 0 && point.y >= 0 && point.x <= static_cast<float>(Screen::Width()) &&
           point.y <= static_cast<float>(Screen::Height());
}

// The frame's graphics that a pointer at their centre reaches: the top-most hit there is the
// graphic itself or one of its children, whose events rise to it.
class Reachable {
public:
    explicit Reachable(const std::vector<UIElement>& elements) {
        for (const UIElement& e : elements) {
            const Vector2 centre = e.worldRect.Center();
            if (!e.raycastable || !OnScreen(centre))
                continue;
            const std::vector<const UIElement*> hits = UIFrame::Raycast(elements, centre);
            if (hits.empty())
                continue;
            for (const GameObject* o = hits.front()->rect->gameObject(); o; o = o->Parent())
                if (o == e.rect->gameObject()) {
                    reached_.push_back(&e);
                    break;
                }
        }
    }

    bool Empty() const { return reached_.empty(); }

    // A random one of those `accepts` takes; nullptr when there is none.
    template <class Accepts> const UIElement* Pick(Accepts accepts) const {
        std::vector<const UIElement*> chosen;
        for (const UIElement* e : reached_)
            if (accepts(e->rect->gameObject()))
                chosen.push_back(e);
        return chosen.empty()
                   ? nullptr
                   : chosen[static_cast<std::size_t>(Random::Range(0, static_cast<int>(chosen.size())))];
    }
    const UIElement* Pick() const {
        return Pick([](GameObject*) { return true; });
    }

private:
    std::vector<const UIElement*> reached_;
};

Vector2 RandomPoint() {
    return Vector2{static_cast<float>(Random::Value() * Screen::Width()),
                   static_cast<float>(Random::Value() * Screen::Height())};
}

// A reached object's centre, or a random point half the time and whenever nothing is reached.
Vector2 ObjectOrPoint(const Reachable& reachable) {
    if (!reachable.Empty() && Random::Range(0, 2) == 0)
        return reachable.Pick()->worldRect.Center();
    return RandomPoint();
}

MonkeyAction Choose(bool canRestart) {
    std::array<int, monkeyActionKinds> chances = weights;
    if (!canRestart)
        chances[static_cast<std::size_t>(MonkeyAction::Restart)] = 0;
    int draw = Random::Range(0, std::accumulate(chances.begin(), chances.end(), 0));
    std::size_t kind = 0;
    while (draw >= chances[kind])
        draw -= chances[kind++];
    return static_cast<MonkeyAction>(kind);
}

std::string Megabytes(std::size_t bytes) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << static_cast<double>(bytes) / (1024.0 * 1024.0) << " MB";
    return text.str();
}
} // namespace

Monkey::Monkey(HeadlessHost& host, ScriptGameState state, std::function<void()> restart)
    : host_(host), state_(std::move(state)), restart_(std::move(restart)) {}

MonkeyResult Monkey::Run(long long actions) {
    MonkeyResult result;
    MonkeyFigures& figures = result.figures;
    figures.seed = Random::Seed();
    figures.digest = 0xcbf29ce484222325ULL;
    const auto started = std::chrono::steady_clock::now();
    const std::int64_t firstFrame = host_.GetRuntime().Clock().frameCount;
    std::uint64_t screen = ScreenHash();
    long long unchanged = 0;
    // Drawing every frame would take most of the time; the frame after each action is drawn, so
    // that every screen the monkey reaches goes through the drawing code.
    host_.SetDrawing(false);
    for (long long i = 1; i <= actions; ++i) {
        const MonkeyAction chosen = Choose(static_cast<bool>(restart_));
        MonkeyAction played = chosen;
        if (chosen == MonkeyAction::Restart)
            figures.restarts.push_back(Restart(i));
        else
            played = Play(chosen, figures.digest);
        host_.UI().BuildDrawList();
        Mix(figures.digest, static_cast<std::uint64_t>(played));
        ++figures.byKind[static_cast<std::size_t>(played)];
        figures.actions = i;
        if (const std::uint64_t now = ScreenHash(); now != screen) {
            screen = now;
            unchanged = 0;
        } else if (++unchanged > figures.longestUnchanged) {
            figures.longestUnchanged = unchanged;
            figures.longestUnchangedEnd = i;
        }
        if (unchanged >= stuckAfter_) {
            result.ok = false;
            result.message = "the screen was stuck: no action changed it for " + std::to_string(unchanged) +
                             " actions, from action " + std::to_string(i - unchanged + 1) + " to " +
                             std::to_string(i);
            break;
        }
    }
    host_.SetDrawing(true);
    if (result.ok)
        if (std::string growth = JudgeMemory(figures); !growth.empty()) {
            result.ok = false;
            result.message = std::move(growth);
        }
    figures.frames = host_.GetRuntime().Clock().frameCount - firstFrame;
    figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

MonkeyAction Monkey::Play(MonkeyAction action, std::uint64_t& digest) {
    if (action == MonkeyAction::Escape) {
        host_.Key("Escape");
        return action;
    }
    if (action == MonkeyAction::Wait) {
        // Mostly a few frames; now and then long enough for a fade, a plot line or a timer.
        const int frames = Random::Range(0, 2) == 0 ? Random::Range(1, 10) : Random::Range(10, 181);
        Mix(digest, static_cast<std::uint64_t>(frames));
        host_.Frames(frames);
        return action;
    }
    const Reachable reachable(elements_);
    if (action == MonkeyAction::TapObject && reachable.Empty())
        action = MonkeyAction::TapPoint;
    if (action == MonkeyAction::TapObject || action == MonkeyAction::TapPoint) {
        const Vector2 point =
            action == MonkeyAction::TapObject ? reachable.Pick()->worldRect.Center() : RandomPoint();
        Mix(digest, point);
        host_.TapAt(point);
        return action;
    }
    Vector2 from, to;
    const UIElement* item = action == MonkeyAction::DragItem ? reachable.Pick([](GameObject* o) {
        return ExecuteEvents::GetEventHandler<IDragHandler>(o) != nullptr;
    })
                                                             : nullptr;
    if (item) {
        from = item->worldRect.Center();
        const UIElement* target = reachable.Pick([item](GameObject* o) {
            return o != item->rect->gameObject() &&
                   ExecuteEvents::GetEventHandler<IDropHandler>(o) != nullptr;
        });
        to = target ? target->worldRect.Center() : ObjectOrPoint(reachable);
    } else {
        action = MonkeyAction::Drag;
        from = ObjectOrPoint(reachable);
        to = ObjectOrPoint(reachable);
    }
    Mix(digest, from);
    Mix(digest, to);
    host_.DragBetween(from, to);
    return action;
}

MonkeyRestart Monkey::Restart(long long action) {
    restart_();
    host_.Frames(restartSettleFrames);
    // The headless sound record is the host's, not the game's: it would grow without end.
    if (auto* recording = dynamic_cast<RecordingAudioBackend*>(&AudioBackend::Current()))
        recording->ClearEvents();
    return MonkeyRestart{action, ResidentBytes(), HeapBytes(),
                         host_.GetRuntime().FindObjectsOfType<Component>(IncludeInactive::Yes).size(),
                         Object::LiveCount()};
}

std::uint64_t Monkey::ScreenHash() {
    ScreenDump::Collect(elements_);
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    const std::hash<std::string> text;
    for (const UIElement& e : elements_) {
        const DumpedObject d = ScreenDump::Describe(e);
        Mix(hash, text(d.path));
        Mix(hash, text(d.type));
        for (const float f : {d.rect.x, d.rect.y, d.rect.width, d.rect.height})
            Mix(hash, std::bit_cast<std::uint32_t>(f));
        Mix(hash, d.text ? text(*d.text) : 0);
    }
    if (state_.json)
        Mix(hash, text(state_.json()));
    return hash;
}

std::string Monkey::JudgeMemory(MonkeyFigures& figures) {
    const std::vector<MonkeyRestart>& restarts = figures.restarts;
    if (restarts.size() < 2)
        return {};
    // A bound of a twentieth more; measured were the same counts and resident memory within 0.2 % in
    // the debug build, 1.1 % under the address sanitizer.
    const auto grew = [](std::size_t before, std::size_t after) { return after > before + before / 20; };
    figures.memory = MonkeyMemory::Grew;
    // A restart builds the same scenes, whatever happened before.
    for (const MonkeyRestart& r : restarts)
        if (grew(restarts.front().sceneComponents, r.sceneComponents))
            return "the scenes grew across restarts: " + std::to_string(restarts.front().sceneComponents) +
                   " components after the first, " + std::to_string(r.sceneComponents) +
                   " after the one at action " + std::to_string(r.action);
    figures.memoryJudged = "the scenes' components";
    // Templates stay loaded once used, and the address sanitizer's quarantine of freed blocks
    // fills for a while, so all objects and memory are judged after the first half.
    MonkeyRestart first, second;
    int inFirst = 0, inSecond = 0;
    for (const MonkeyRestart& r : restarts) {
        const bool early = r.action <= figures.actions / 2;
        MonkeyRestart& most = early ? first : second;
        ++(early ? inFirst : inSecond);
        most.liveObjects = std::max(most.liveObjects, r.liveObjects);
        most.residentBytes = std::max(most.residentBytes, r.residentBytes);
        most.heapBytes = std::max(most.heapBytes, r.heapBytes);
    }
    if (inFirst < halfRestarts || inSecond < halfRestarts) {
        figures.memory = MonkeyMemory::Flat;
        figures.memoryJudged += "; all objects and memory need " + std::to_string(halfRestarts) +
                                " restarts in each half of the run";
        return {};
    }
    if (grew(first.liveObjects, second.liveObjects))
        return "live objects grew across restarts: at most " + std::to_string(first.liveObjects) +
               " after those of the first half, " + std::to_string(second.liveObjects) +
               " after one of the second";
    // Memory moves by megabytes whatever the objects do: caches fill (the heap moved by 0.5 MB in
    // 20,000 actions under the address sanitizer), allocator arenas grow whole (resident memory).
    // Leaked objects show in the counts above; leaked blocks in the sanitizer's leak report.
    const auto grewBeyond = [](std::size_t before, std::size_t after, std::size_t slack) {
        return after > before + std::max(before / 20, slack);
    };
    if (grewBeyond(first.heapBytes, second.heapBytes, 2u << 20))
        return "the heap grew across restarts: at most " + Megabytes(first.heapBytes) +
               " after those of the first half, " + Megabytes(second.heapBytes) + " after one of the second";
    if (residentTellsGrowth && grewBeyond(first.residentBytes, second.residentBytes, 16u << 20))
        return "resident memory grew across restarts: at most " + Megabytes(first.residentBytes) +
               " after those of the first half, " + Megabytes(second.residentBytes) +
               " after one of the second";
    figures.memory = MonkeyMemory::Flat;
    figures.memoryJudged +=
        residentTellsGrowth ? ", all objects, the heap and resident memory" : ", all objects and the heap";
    return {};
}

void Monkey::Print(const MonkeyResult& result, std::ostream& out) {
    const MonkeyFigures& f = result.figures;
    out << "monkey: seed " << f.seed << ": " << f.actions << " actions in " << std::fixed
        << std::setprecision(1) << f.seconds << " s (" << f.frames << " frames)\n";
    out << "monkey: actions:";
    for (std::size_t i = 0; i < monkeyActionKinds; ++i)
        out << (i == 0 ? " " : ", ") << actionNames[i] << " " << f.byKind[i];
    out << "\n";
    out << "monkey: the longest run of actions without a change of the screen: " << f.longestUnchanged
        << " (ending at action " << f.longestUnchangedEnd << ")\n";
    out << "monkey: restarts: " << f.restarts.size() << "\n";
    for (std::size_t i = 0; i < f.restarts.size(); ++i)
        out << "monkey: after restart " << i + 1 << " (action " << f.restarts[i].action
            << "): " << Megabytes(f.restarts[i].residentBytes) << " resident, "
            << Megabytes(f.restarts[i].heapBytes) << " on the heap, " << f.restarts[i].sceneComponents
            << " components in the scenes, " << f.restarts[i].liveObjects << " live objects in all\n";
    if (f.memory == MonkeyMemory::Flat)
        out << "monkey: memory across restarts: flat (" << f.memoryJudged << ")\n";
    if (f.memory == MonkeyMemory::NotJudged)
        out << "monkey: memory across restarts: not judged (it takes two restarts)\n";
    out << "monkey: digest " << std::hex << std::setw(16) << std::setfill('0') << f.digest << std::dec
        << std::setfill(' ') << "\n";
    if (!result.ok)
        out << "monkey: failed: " << result.message << "\n";
}

} // namespace Platform
