#pragma once

#include "core/Singleton.h"
#include "services/EventOrder.h"
#include "services/TimeEventType.h"
#include "services/TimeEventWait.h"
#include "util/EventTable.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kestrel {

// Game-clock waits and periodic time events, run on game ticks, so they stand still while
// the game is not started. Every scene change drops pending waits and listeners.
class TimeSystem : public Singleton<TimeSystem> {
public:
    // Shared, so that a listener replacing the table (a scene change) does not pull it
    // from under the run that called it.
    std::shared_ptr<EventTable> EventDict;
    // Per event name, kept from the highest order down.
    std::map<std::string, std::vector<EventOrder>, std::less<>> EventOrders;
    std::vector<TimeEventWait> EventWaits;
    // Last firing mark (game ticks) of each periodic event, by its value.
    std::array<float, 6> VSIndexTimes{};
    // Seconds of the span TimeProg measures.
    int TimeMax = 900;

    // Calls `action` once, on the first game tick after more than `WaitTime` seconds of game time.
    static void AddEvent(std::function<void()> action, float WaitTime);
    static void AddEvent(std::function<void()> action, TimeEventType type);
    // Among equal orders the newest runs first.
    static void AddEventOrder(std::function<void()> action, TimeEventType Type, int order);
    static void RunEventOrder(TimeEventType Type);
    // On the host's scaled clock: true once `seconds` have passed since `timer`, which then moves to now.
    static bool GetTimeReady(float& timer, float seconds = 1);
    // Seconds of game time since the last Inited.
    static float Times();

    // Times as a share of TimeMax, 0..1.
    float TimeProg() const;
    float TimeUnit() const;
    float TimeUnit_State() const;
    void RunEvent(TimeEventType type);
    void RunEventRefresh();
    void DayEnd();
    // The per-tick work: periodic events, then due waits.
    void Refresh();

    void Init() override;
    void Inited() override;
    void VSUpdate() override;
    void VSMove() override;
    void Recycle() override;
    // Frames only for listeners of its frame event; game ticks from the next due wait or listened
    // periodic event on.
    double SecondsUntilWork(GameEventType type) const override;

private:
    // Empties the wait list; a scan under way stops at the next wait.
    void ClearWaits();
    void RunDueWaits();

    // Counts the times the wait list was emptied.
    std::uint64_t waitsCleared_ = 0;
};

} // namespace Kestrel
