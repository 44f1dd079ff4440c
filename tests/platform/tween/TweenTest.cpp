#include "platform/host/HeadlessHost.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace Platform;

namespace {

// Quarter-second frames are exact in binary, so progress reads exactly.
constexpr double frame = 0.25;

class TweenTest : public ::testing::Test {
protected:
    TweenTest() { host.GetRuntime().CreateScene("Main"); }

    Tween Fade(float& value, float end, double duration) {
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    std::size_t Running() { return host.GetRuntime().Extension<Platform::TweenManager>().Count(); }

    // Declared before the host, which may still run callbacks while it shuts down.
    std::vector<std::string> events;
    HeadlessHost host;
};

TEST_F(TweenTest, MovesFloatIntAndColourValuesToTheirEnds) {
    float alpha = 0;
    int visible = 0;
    Color tint = Color::White();
    int completions = 0;
    int updates = 0;
    const Tween fade = Fade(alpha, 1, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
    Tweens::To([&] { return visible; }, [&](int v) { visible = v; }, 10, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return tint; }, [&](Color c) { tint = c; }, Color::Black(), 1).SetEase(Ease::Linear);
    EXPECT_TRUE(fade.IsActive());
    EXPECT_FALSE(fade.IsPlaying());

    host.Step(frame);
    EXPECT_FLOAT_EQ(alpha, 0.25f);
    EXPECT_EQ(visible, 3); // 2.5 characters round to 3
    EXPECT_EQ(tint, Color(0.75f, 0.75f, 0.75f, 1));
    EXPECT_TRUE(fade.IsPlaying());
    host.Frames(3, frame);
    EXPECT_EQ(alpha, 1);
    EXPECT_EQ(visible, 10);
    EXPECT_EQ(tint, Color::Black());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 4);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(Running(), 0u);
    host.Step(frame);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheStartIsReadAfterTheDelay) {
    float value = 0;
    const Tween tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1).SetDelay(0.5);
    host.Step(frame);
    EXPECT_FALSE(tween.IsPlaying());
    value = 0.5f; // changed during the delay: the tween starts from here
    host.Frames(3, frame);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_FLOAT_EQ(value, 0.5f + 0.5f * 0.75f);
}

class Spawner : public Component {
public:
    std::function<void()> onUpdate;

protected:
    void Update() override {
        if (onUpdate)
            std::exchange(onUpdate, nullptr)();
    }
};

TEST_F(TweenTest, TimeCountsFromCreationAndZeroDurationEndsOnTheFirstFrame) {
    float early = 0, inFrame = 0, instant = 0;
    Fade(early, 1, 1); // between frames: the whole next frame counts
    auto* spawner = GameObject::Create("Spawner")->AddComponent<Spawner>();
    spawner->onUpdate = [&] { Fade(inFrame, 1, 1); };
    bool completed = false;
    Fade(instant, 1, 0).OnComplete([&] { completed = true; });
    EXPECT_FALSE(completed);

    host.Step(frame);
    EXPECT_EQ(early, 0.25f);
    EXPECT_EQ(inFrame, 0); // made in Update, after this frame's time had passed
    EXPECT_EQ(instant, 1);
    EXPECT_TRUE(completed);
    host.Step(frame);
    EXPECT_EQ(inFrame, 0.25f);
}

TEST_F(TweenTest, ScaledTweensStandStillAtTimeScaleZeroUnscaledOnesGoOn) {
    float scaled = 0, unscaled = 0;
    Fade(scaled, 1, 1);
    Fade(unscaled, 1, 1).SetUnscaled();
    Time::SetTimeScale(0);
    host.Frames(2, frame);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 0.5f);
    Time::SetTimeScale(2);
    host.Step(frame);
    EXPECT_EQ(scaled, 0.5f);
    EXPECT_EQ(unscaled, 0.75f);
}

TEST_F(TweenTest, KillStopsInPlaceOrCompletesAndIsSafeOnEndedHandles) {
    float stopped = 0, completed = 0, delayed = 0.5f;
    const Tween stop = Fade(stopped, 1, 1).OnComplete([&] { events.push_back("stop"); });
    const Tween complete = Fade(completed, 1, 1).OnComplete([&] { events.push_back("complete"); });
    const Tween waiting = Fade(delayed, 0, 1).SetDelay(5).OnComplete([&] { events.push_back("delayed"); });
    host.Step(frame);

    stop.Kill();
    complete.Kill(KillMode::Complete);
    waiting.Kill(KillMode::Complete);
    EXPECT_EQ(stopped, 0.25f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(delayed, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "delayed"}));
    EXPECT_FALSE(stop.IsActive() || complete.IsActive() || waiting.IsActive());

    host.Step(frame);
    EXPECT_EQ(stopped, 0.25f);
    stop.Kill(KillMode::Complete);
    complete.Kill(KillMode::Complete);
    complete.SetDelay(1).OnComplete([&] { events.push_back("again"); });
    Tween().Kill(KillMode::Complete);
    host.Step(frame);
    EXPECT_EQ(stopped, 0.25f);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(Running(), 0u);
}

TEST_F(TweenTest, DiesSilentlyWithItsLinkedOwner) {
    GameObject* target = GameObject::Create("Target");
    Ref<GameObject> alive(target);
    float value = 0;
    const Tween tween = Tweens::To([&] { return value; },
                                   [&](float v) {
                                       EXPECT_TRUE(alive && !alive->IsDestroyRequested());
                                       value = v;
                                   },
                                   1.0f, 1)
                            .SetEase(Ease::Linear)
                            .SetLink(target)
                            .OnComplete([&] { events.push_back("complete"); });
    host.Step(frame);
    Object::Destroy(target);
    EXPECT_FALSE(tween.IsActive());
    host.Frames(4, frame);
    EXPECT_FALSE(alive);
    EXPECT_EQ(value, 0.25f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Running(), 0u);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensDuringTheFrame) {
    float first = 0, second = 0, spawned = 0, self = 0;
    Tween secondTween;
    Tween selfTween;
    Fade(first, 1, 0.5).OnUpdate([&] { secondTween.Kill(); }).OnComplete([&] {
        Fade(spawned, 1, 1).OnComplete([&] { events.push_back("spawned"); });
    });
    secondTween = Fade(second, 1, 1);
    selfTween = Fade(self, 1, 1)
                    .OnUpdate([&] {
                        events.push_back("update");
                        selfTween.Kill(KillMode::Complete);
                    })
                    .OnComplete([&] { events.push_back("self complete"); });

    host.Step(frame);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"update", "update", "self complete"}));
    host.Step(frame);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(spawned, 0); // created inside this frame's tween step
    host.Frames(4, frame);
    EXPECT_EQ(spawned, 1);
    EXPECT_EQ(events.back(), "spawned");
}

TEST_F(TweenTest, AFailingCallbackEndsOnlyItsOwnTween) {
    LogCapture log;
    float healthy = 0, failing = 0;
    Fade(failing, 1, 1).OnUpdate([] { throw std::runtime_error("broken label"); });
    Fade(healthy, 1, 1);
    host.Frames(2, frame);
    EXPECT_TRUE(log.Contains("tween failed: broken label", LogLevel::Error));
    EXPECT_EQ(failing, 0.25f);
    EXPECT_EQ(healthy, 0.5f);
    EXPECT_EQ(Running(), 1u);

    const Tween completing =
        Fade(failing, 0, 1).OnComplete([] { throw std::runtime_error("broken screen"); });
    EXPECT_NO_THROW(completing.Kill(KillMode::Complete));
    EXPECT_TRUE(log.Contains("tween failed: broken screen", LogLevel::Error));
    EXPECT_FALSE(completing.IsActive());
}

} // namespace
