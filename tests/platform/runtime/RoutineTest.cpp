#include "platform/runtime/Routine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/runtime/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Platform;

namespace {

class RoutineTest : public ::testing::Test {
protected:
    RoutineTest() {
        host.GetRuntime().CreateScene("Main");
        owner = GameObject::Create("Owner")->AddComponent<Component>();
    }
    HeadlessHost host;
    Component* owner = nullptr;
    std::vector<std::string> steps;
};

Routine Inner(std::vector<std::string>& steps) {
    steps.push_back("inner begins");
    co_await RealSeconds{0.5};
    steps.push_back("inner ends");
}

Routine Outer(std::vector<std::string>& steps) {
    steps.push_back("outer begins");
    co_await NextFrame{};
    steps.push_back("next frame");
    co_await Inner(steps);
    steps.push_back("outer ends");
}

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceAndNestsInnerRoutines) {
    RoutineHandle handle = owner->StartRoutine(Outer(steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"outer begins"}));
    host.Step();
    EXPECT_EQ(steps.back(), "inner begins");
    host.Advance(0.49);
    EXPECT_EQ(steps.back(), "inner begins");
    host.Advance(0.05);
    EXPECT_EQ(steps.back(), "outer ends");
    EXPECT_FALSE(host.GetRuntime().Routines().IsRunning(handle));
}

Routine Ticker(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZero) {
    bool done = false;
    owner->StartRoutine([](bool& flag) -> Routine {
        co_await Seconds{1};
        flag = true;
    }(done));
    Time::SetTimeScale(0);
    host.Advance(2);
    EXPECT_FALSE(done);
    Time::SetTimeScale(1);
    host.Advance(1.01);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, StoppedByHandleByDeactivationAndByDestruction) {
    int a = 0, b = 0, c = 0;
    RoutineHandle byHandle = owner->StartRoutine(Ticker(a));
    auto* second = GameObject::Create("Second")->AddComponent<Component>();
    second->StartRoutine(Ticker(b));
    auto* third = GameObject::Create("Third")->AddComponent<Component>();
    third->StartRoutine(Ticker(c));
    host.Frames(2);

    owner->StopRoutine(byHandle);
    EXPECT_FALSE(byHandle);
    second->gameObject()->SetActive(false);
    Object::Destroy(third->gameObject());
    host.Frames(3);

    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 4); // the destroy lands at the end of the frame it was asked in
    EXPECT_EQ(host.GetRuntime().Routines().Count(), 0u);

    second->gameObject()->SetActive(true);
    host.Frames(2);
    EXPECT_EQ(b, 3) << "a routine stopped by deactivation does not come back";
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnObject) {
    bool after = false;
    owner->StartRoutine([](Component* self, bool& flag) -> Routine {
        co_await NextFrame{};
        Object::Destroy(self->gameObject());
        flag = true;
        co_await NextFrame{};
        flag = false;
    }(owner, after));
    host.Frames(3);
    EXPECT_TRUE(after);
    EXPECT_EQ(host.GetRuntime().Routines().Count(), 0u);
}

TEST_F(RoutineTest, WaitsUntilAConditionHolds) {
    auto opened = std::make_shared<bool>(false);
    bool done = false;
    owner->StartRoutine([](std::shared_ptr<bool> flag, bool& finished) -> Routine {
        Until wait{[flag] { return *flag; }};
        co_await std::move(wait);
        finished = true;
    }(opened, done));
    host.Frames(3);
    EXPECT_FALSE(done);
    *opened = true;
    host.Step();
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, RefusedOnAnInactiveOwner) {
    owner->gameObject()->SetActive(false);
    int ticks = 0;
    EXPECT_FALSE(owner->StartRoutine(Ticker(ticks)));
    EXPECT_EQ(ticks, 0);
}

} // namespace
