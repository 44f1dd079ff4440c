#include "platform/host/HeadlessHost.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Scene.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <limits>

// What the runtime tells a host that waits while nothing is due, and the time that passes meanwhile.

using namespace Platform;

namespace {

constexpr double never = std::numeric_limits<double>::infinity();

class Still : public Component {};

class Ticking : public Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

class Stepping : public Component {
public:
    int steps = 0;

protected:
    void FixedUpdate() override { ++steps; }
};

// Its steps only count until the given moment, so they may run late.
class Counting : public Component {
public:
    int steps = 0;
    double due = 0.5;

protected:
    void FixedUpdate() override { ++steps; }
    double SecondsUntilDue() const override { return due; }
};

class Waiting : public Component {
public:
    int resumed = 0;
    Routine WaitScaled(double seconds) {
        co_await Seconds{seconds};
        ++resumed;
    }
    Routine WaitReal(double seconds) {
        co_await RealSeconds{seconds};
        ++resumed;
    }
    Routine WaitFrame() {
        co_await NextFrame{};
        ++resumed;
    }
};

class IdleTest : public ::testing::Test {
protected:
    IdleTest() { host.GetRuntime().CreateScene("Main"); }
    template <class T> T* Add() { return GameObject::Create("Holder")->AddComponent<T>(); }
    Runtime& runtime() { return host.GetRuntime(); }

    HeadlessHost host;
};

TEST_F(IdleTest, ComponentsWithoutStepsOfTheirOwnNeedNoFrames) {
    Add<Still>();
    EXPECT_EQ(runtime().SecondsUntilDue(), 0) << "a component yet to start needs its frame";
    host.Frames(2);
    EXPECT_EQ(runtime().SecondsUntilDue(), never);
}

TEST_F(IdleTest, AnUpdateNeedsEveryFrameAndAFixedUpdateTheNextStep) {
    auto* ticking = Add<Ticking>();
    host.Frames(3);
    EXPECT_EQ(runtime().SecondsUntilDue(), 0);
    ticking->SetEnabled(false);
    EXPECT_EQ(runtime().SecondsUntilDue(), never) << "a disabled component needs nothing";

    Add<Stepping>();
    host.Step(0.05 - Time::TimeSinceStart()); // 0.05 s since the start: two steps, 0.01 s towards the third
    EXPECT_NEAR(runtime().SecondsUntilDue(), 0.01, 1e-6);
    Time::SetTimeScale(0.5);
    EXPECT_NEAR(runtime().SecondsUntilDue(), 0.02, 1e-6) << "scaled time runs at half speed";
    Time::SetTimeScale(0);
    EXPECT_EQ(runtime().SecondsUntilDue(), never) << "stopped time takes no fixed steps";
    Time::SetTimeScale(1);
}

TEST_F(IdleTest, RoutinesAreDueWhenTheirWaitEnds) {
    auto* waiting = Add<Waiting>();
    host.Frames(3); // until its steps, called once, are known to be the empty ones
    waiting->StartRoutine(waiting->WaitScaled(2));
    EXPECT_NEAR(runtime().SecondsUntilDue(), 2, 1e-9);
    waiting->StartRoutine(waiting->WaitReal(0.5));
    EXPECT_NEAR(runtime().SecondsUntilDue(), 0.5, 1e-9);
    waiting->StartRoutine(waiting->WaitFrame());
    EXPECT_EQ(runtime().SecondsUntilDue(), 0);
}

TEST_F(IdleTest, ARunningTweenNeedsEveryFrame) {
    host.Frames(2);
    float value = 0;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 0.5f);
    EXPECT_EQ(runtime().SecondsUntilDue(), 0);
    host.Advance(0.6);
    EXPECT_EQ(value, 1.f);
    EXPECT_EQ(runtime().SecondsUntilDue(), never);
}

TEST_F(IdleTest, RestingMovesTheClocksAndTheNextFrameResumesWhatFellDue) {
    auto* waiting = Add<Waiting>();
    host.Frames(3);
    waiting->StartRoutine(waiting->WaitScaled(5));
    const double before = Time::TimeSinceStart();
    const auto frames = Time::FrameCount();
    runtime().Rest(runtime().SecondsUntilDue());
    EXPECT_NEAR(Time::TimeSinceStart() - before, 5, 1e-9);
    EXPECT_EQ(Time::FrameCount(), frames) << "resting runs no frame";
    EXPECT_EQ(waiting->resumed, 0);
    host.Step(0.001);
    EXPECT_EQ(waiting->resumed, 1);
}

TEST_F(IdleTest, RestingDropsFixedStepsNobodyNeedsAndKeepsNeededOnes) {
    host.Frames(2);
    runtime().Rest(1.005);
    auto* stepping = Add<Stepping>();
    host.Step(0);
    EXPECT_EQ(stepping->steps, 0) << "the second of steps that nobody needed is not caught up";
    const double toStep = runtime().SecondsUntilDue();
    EXPECT_GT(toStep, 0);
    EXPECT_LE(toStep, Time::fixedDeltaTime);
    runtime().Rest(toStep);
    host.Step(0);
    EXPECT_EQ(stepping->steps, 1) << "the step that fell due while resting runs in the next frame";
}

TEST_F(IdleTest, FixedStepsPutOffAreAllRunInTheFrameAfterTheRestAndAtMostForASecond) {
    auto* counting = Add<Counting>();
    host.Frames(2, 0);
    const int before = counting->steps;
    EXPECT_NEAR(runtime().SecondsUntilDue(), 0.5, 1e-9);
    runtime().Rest(0.5);
    host.Step(0);
    EXPECT_EQ(counting->steps - before, 25);

    counting->due = never;
    EXPECT_NEAR(runtime().SecondsUntilDue(), Runtime::longestStepDelay, 1e-9);
    runtime().Rest(5);
    host.Step(0);
    EXPECT_EQ(counting->steps - before, 25 + 66)
        << "an overslept wait: the second put off and a stall's steps";
}

} // namespace
