#include "services/TimeSystem.h"

#include "core/GameSystem.h"
#include "core/GlobalSystem.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "util/Mathc.h"

#include <algorithm>
#include <limits>

namespace Kestrel {
namespace {

// The periodic marks start here, so both periodic events fire on the first tick.
constexpr float markNever = -2147483648.0f;

TimeSystem* InstanceOrWarn(std::string_view operation) {
    TimeSystem* self = TimeSystem::Instance();
    if (!self)
        Platform::Log::Warning("TimeSystem." + std::string(operation) + " without a time system: ignored");
    return self;
}

} // namespace

void TimeSystem::AddEvent(std::function<void()> action, float WaitTime) {
    if (TimeSystem* self = InstanceOrWarn("AddEvent"))
        self->EventWaits.emplace_back(WaitTime, std::move(action));
}

void TimeSystem::AddEvent(std::function<void()> action, TimeEventType type) {
    TimeSystem* self = InstanceOrWarn("AddEvent");
    if (!self)
        return;
    if (!self->EventDict) {
        Platform::Log::Warning("TimeSystem.AddEvent before the time system's Init: ignored", self);
        return;
    }
    self->EventDict->Add(Platform::EnumName(type), std::move(action));
}

void TimeSystem::AddEventOrder(std::function<void()> action, TimeEventType Type, int order) {
    TimeSystem* self = InstanceOrWarn("AddEventOrder");
    if (!self)
        return;
    std::vector<EventOrder>& list = self->EventOrders[std::string(Platform::EnumName(Type))];
    const auto at =
        std::find_if(list.begin(), list.end(), [order](const EventOrder& e) { return e.Order <= order; });
    list.insert(at, EventOrder(order, std::move(action)));
}

void TimeSystem::RunEventOrder(TimeEventType Type) {
    TimeSystem* self = Instance();
    if (!self)
        return;
    auto it = self->EventOrders.find(Platform::EnumName(Type));
    if (it == self->EventOrders.end())
        return;
    // A copy: a listener may add listeners or clear the map.
    const std::vector<EventOrder> list = it->second;
    for (const EventOrder& listener : list)
        if (listener.Action)
            listener.Action();
}

bool TimeSystem::GetTimeReady(float& timer, float seconds) {
    const auto now = static_cast<float>(Platform::Time::TimeSinceStart());
    if (now >= timer + seconds) {
        timer = now;
        return true;
    }
    return false;
}

float TimeSystem::Times() {
    return GameSystem::GameVSIndex() / static_cast<float>(GameSystem::GameVSFramesPerSecond);
}

float TimeSystem::TimeProg() const {
    return TimeMax > 0 ? std::clamp(Times() / static_cast<float>(TimeMax), 0.0f, 1.0f) : 1.0f;
}

float TimeSystem::TimeUnit() const {
    return GlobalSystem::Data.Time_Unit;
}

float TimeSystem::TimeUnit_State() const {
    return GlobalSystem::Data.Time_Unit_State;
}

void TimeSystem::RunEvent(TimeEventType type) {
    // Held for the run: a listener may replace the table.
    if (const std::shared_ptr<EventTable> table = EventDict)
        table->Run(Platform::EnumName(type));
}

void TimeSystem::RunEventRefresh() {
    RunEvent(TimeEventType::TimeUnitLight);
}

void TimeSystem::DayEnd() {
    RunEventOrder(TimeEventType::DayEnd);
}

void TimeSystem::Refresh() {
    if (GameSystem::GetTimeReady(VSIndexTimes[static_cast<int>(TimeEventType::TimeUnit)], TimeUnit()))
        RunEvent(TimeEventType::TimeUnit);
    if (GameSystem::GetTimeReady(VSIndexTimes[static_cast<int>(TimeEventType::TimeUnitState)],
                                 TimeUnit_State()))
        RunEvent(TimeEventType::TimeUnitState);
    RunDueWaits();
}

void TimeSystem::RunDueWaits() {
    // From the last wait to the first; a called wait is replaced by the list's last one. Waits
    // that a callback adds land at the end, behind the scan, and wait for a later tick. A callback
    // that empties the list (a scene change) ends the scan: what remains was added since.
    const std::uint64_t cleared = waitsCleared_;
    for (std::size_t i = EventWaits.size(); i-- > 0;) {
        if (!EventWaits[i].IsComplete())
            continue;
        // Moved out first: the callback may add waits and move the list's storage.
        const std::function<void()> action = std::move(EventWaits[i].Event);
        if (action)
            action();
        if (waitsCleared_ != cleared)
            return;
        if (i + 1 != EventWaits.size())
            EventWaits[i] = std::move(EventWaits.back());
        EventWaits.pop_back();
    }
}

void TimeSystem::ClearWaits() {
    EventWaits.clear();
    ++waitsCleared_;
}

void TimeSystem::Init() {
    Singleton::Init();
    EventDict = std::make_shared<EventTable>(Mathc::NewEvents<TimeEventType>());
    ClearWaits();
    VSIndexTimes.fill(0);
}

void TimeSystem::Inited() {
    Singleton::Inited();
    ClearWaits();
    VSIndexTimes.fill(markNever);
    if (EventDict)
        EventDict->Add(Platform::EnumName(TimeEventType::DayEnd), [this] { DayEnd(); });
    EventOrders.clear();
}

void TimeSystem::VSUpdate() {
    Singleton::VSUpdate();
    RunEvent(TimeEventType::VSUpdate);
}

void TimeSystem::VSMove() {
    Singleton::VSMove();
    Refresh();
}

double TimeSystem::SecondsUntilWork(GameEventType type) const {
    constexpr double never = std::numeric_limits<double>::infinity();
    if (type == GameEventType::VSUpdate)
        return EventDict ? EventDict->SecondsUntilDue(Platform::EnumName(TimeEventType::VSUpdate)) : never;
    if (type != GameEventType::VSMove)
        return Singleton::SecondsUntilWork(type);
    const double now = GameSystem::GameVSIndex();
    const double ticksPerSecond = GameSystem::GameVSFramesPerSecond;
    double due = never;
    for (const TimeEventWait& wait : EventWaits)
        due = std::min(due, (wait.Time + wait.WaitTime * ticksPerSecond - now) / ticksPerSecond);
    const auto periodic = [&](TimeEventType event, float period) {
        if (EventDict && EventDict->Count(Platform::EnumName(event)) > 0)
            due = std::min(due, (VSIndexTimes[static_cast<int>(event)] + period * ticksPerSecond - now) /
                                    ticksPerSecond);
    };
    periodic(TimeEventType::TimeUnit, TimeUnit());
    periodic(TimeEventType::TimeUnitState, TimeUnit_State());
    return std::max(0.0, due);
}

void TimeSystem::Recycle() {
    Singleton::Recycle();
    EventDict = std::make_shared<EventTable>(Mathc::NewEvents<TimeEventType>());
    EventOrders.clear();
    ClearWaits();
}

} // namespace Kestrel
