#include "ServicesFixture.h"

#include "platform/runtime/Time.h"

#include <string>
#include <vector>

namespace ServicesTest {
namespace {

class TimeSystemTest : public ServicesFixture {
protected:
    // A callback that records its name when it runs.
    std::function<void()> Note(std::string name) {
        return [this, name] { fired.push_back(name); };
    }
    std::vector<std::string> fired;
};

TEST_F(TimeSystemTest, AWaitFiresOnTheFirstTickAfterItsTime) {
    Start();
    GameSystem::StartGame();
    Ticks(100);
    float firedAt = -1;
    TimeSystem::AddEvent([&] { firedAt = GameSystem::GameVSIndex(); }, 1.0f);
    Ticks(50);
    EXPECT_EQ(firedAt, -1) << "exactly one second is not yet more than one second";
    Ticks(1);
    EXPECT_FLOAT_EQ(firedAt, 151);
    firedAt = -1;
    Ticks(100);
    EXPECT_EQ(firedAt, -1) << "a wait fires once";
}

TEST_F(TimeSystemTest, WaitsStandStillWhileTheGameIsStopped) {
    Start();
    TimeSystem::AddEvent(Note("tip closes"), 0.5f);
    Ticks(200);
    EXPECT_TRUE(fired.empty());
    GameSystem::StartGame();
    Ticks(25);
    EXPECT_TRUE(fired.empty());
    Ticks(1);
    EXPECT_EQ(fired, std::vector<std::string>{"tip closes"});
}

TEST_F(TimeSystemTest, WaitsDueOnOneTickFireFromTheEndOfTheList) {
    Start();
    GameSystem::StartGame();
    for (const char* name : {"a", "b", "c", "d"})
        TimeSystem::AddEvent(Note(name), 0.2f);
    Ticks(11);
    EXPECT_EQ(fired, (std::vector<std::string>{"d", "c", "b", "a"}));
    EXPECT_TRUE(TimeSystem::Instance()->EventWaits.empty());
}

TEST_F(TimeSystemTest, ACallbackThatChangesTheSceneDropsTheRestOfTheScan) {
    Start();
    GameSystem::StartGame();
    TimeSystem::AddEvent(Note("dropped"), 0.2f);
    TimeSystem::AddEvent(Note("dropped too"), 0.2f);
    TimeSystem::AddEvent(
        [this] {
            fired.push_back("restart");
            ChangeScene();
            TimeSystem::AddEvent(Note("after the restart"), 0);
        },
        0.2f);
    Ticks(11);
    EXPECT_EQ(fired, std::vector<std::string>{"restart"});
    ASSERT_EQ(TimeSystem::Instance()->EventWaits.size(), 1u);
    Ticks(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"restart", "after the restart"}));
}

TEST_F(TimeSystemTest, WaitsAddedByACallbackWaitForALaterTick) {
    Start();
    GameSystem::StartGame();
    int chained = 0;
    TimeSystem::AddEvent(Note("first"), 0.1f);
    TimeSystem::AddEvent(
        [&] {
            // Enough new waits to move the list's storage while its scan runs.
            for (int i = 0; i < 64; ++i)
                TimeSystem::AddEvent([&] { ++chained; }, 0);
        },
        0.1f);
    TimeSystem::AddEvent(Note("last"), 0.1f);
    Ticks(6);
    EXPECT_EQ(fired, (std::vector<std::string>{"last", "first"}));
    EXPECT_EQ(chained, 0);
    Ticks(1);
    EXPECT_EQ(chained, 64);
    EXPECT_TRUE(TimeSystem::Instance()->EventWaits.empty());
}

TEST_F(TimeSystemTest, ASceneChangeDropsWaitsAndListeners) {
    Start();
    GameSystem::StartGame();
    TimeSystem::AddEvent(Note("wait"), 0.1f);
    TimeSystem::AddEvent(Note("unit"), TimeEventType::TimeUnit);
    TimeSystem::AddEventOrder(Note("day end"), TimeEventType::DayEnd, 1);
    ChangeScene();
    Ticks(100);
    TimeSystem::Instance()->DayEnd();
    EXPECT_TRUE(fired.empty());
}

TEST_F(TimeSystemTest, OrderedListenersRunFromTheHighestOrderNewestFirst) {
    Start();
    for (auto [name, order] : {std::pair{"1", 1}, {"first 5", 5}, {"second 5", 5}, {"3", 3}})
        TimeSystem::AddEventOrder(Note(name), TimeEventType::DayEnd, order);
    // The day-end event of the table runs the ordered day-end listeners.
    TimeSystem::Instance()->RunEvent(TimeEventType::DayEnd);
    EXPECT_EQ(fired, (std::vector<std::string>{"second 5", "first 5", "3", "1"}));
}

TEST_F(TimeSystemTest, PeriodicEventsFireOnTheFirstTickThenOncePerPeriod) {
    Start();
    int units = 0, states = 0, frames = 0;
    TimeSystem::AddEvent([&] { ++units; }, TimeEventType::TimeUnit);
    TimeSystem::AddEvent([&] { ++states; }, TimeEventType::TimeUnitState);
    TimeSystem::AddEvent([&] { ++frames; }, TimeEventType::VSUpdate);
    Ticks(10);
    EXPECT_EQ(units + states, 0) << "no game ticks before the game starts";
    EXPECT_EQ(frames, 10) << "the per-frame event runs whether or not the game is started";
    GameSystem::StartGame();
    Ticks(101); // ticks 1, 51, 101 and 1, 26, 51, 76, 101
    EXPECT_EQ(units, 3);
    EXPECT_EQ(states, 5);
}

TEST_F(TimeSystemTest, ElapsedGameTimeAndItsShareOfTheSpan) {
    Start();
    GameSystem::StartGame();
    GameSystem::SetGameSpeed(50); // one second of game time per fixed step
    Ticks(450);
    EXPECT_FLOAT_EQ(TimeSystem::Times(), 450);
    EXPECT_FLOAT_EQ(TimeSystem::Instance()->TimeProg(), 0.5f);
    Ticks(550);
    EXPECT_FLOAT_EQ(TimeSystem::Instance()->TimeProg(), 1);
    ChangeScene();
    EXPECT_FLOAT_EQ(TimeSystem::Times(), 0);
}

TEST_F(TimeSystemTest, GetTimeReadyRunsOnTheHostsClock) {
    Start();
    float timer = 0;
    host.Advance(0.9);
    EXPECT_FALSE(TimeSystem::GetTimeReady(timer));
    host.Advance(0.2);
    EXPECT_TRUE(TimeSystem::GetTimeReady(timer));
    EXPECT_NEAR(timer, Platform::Time::TimeSinceStart(), 1e-6);
    EXPECT_FALSE(TimeSystem::GetTimeReady(timer));
}

TEST_F(TimeSystemTest, WithoutATimeSystemAWaitIsIgnoredWithAWarning) {
    bool called = false;
    TimeSystem::AddEvent([&] { called = true; }, 0.0f);
    TimeSystem::AddEventOrder([&] { called = true; }, TimeEventType::DayEnd, 0);
    EXPECT_TRUE(log.Contains("TimeSystem.AddEvent without a time system", Platform::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("TimeSystem.AddEventOrder without a time system", Platform::LogLevel::Warning));
    Start();
    GameSystem::StartGame();
    Ticks(5);
    TimeSystem::RunEventOrder(TimeEventType::DayEnd);
    EXPECT_FALSE(called);
}

} // namespace
} // namespace ServicesTest
