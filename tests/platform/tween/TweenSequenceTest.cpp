#include "platform/host/HeadlessHost.h"
#include "platform/runtime/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;

namespace {

constexpr double frameSeconds = 0.25;

class TweenSequenceTest : public ::testing::Test {
protected:
    TweenSequenceTest() { host.GetRuntime().CreateScene("Main"); }

    Tween Fade(float& value, float end, double duration, std::string name) {
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this, name] { events.push_back(name); });
    }

    // Declared before the host, which may still run callbacks while it shuts down.
    std::vector<std::string> events;
    HeadlessHost host;
};

TEST_F(TweenSequenceTest, AppendJoinIntervalAndCallbackFollowOneTimeline) {
    float flash = 0, tint = 0;
    int updates = 0;
    const TweenSequence sequence = Tweens::Sequence()
                                       .Append(Fade(flash, 1, 0.25, "up"))
                                       .Append(Fade(flash, 0, 0.5, "down"))
                                       .Join(Fade(tint, 1, 0.25, "tint"))
                                       .AppendInterval(0.25)
                                       .AppendCallback([&] { events.push_back("callback"); })
                                       .OnUpdate([&] { ++updates; })
                                       .OnComplete([&] { events.push_back("sequence"); });

    host.Step(frameSeconds);
    EXPECT_EQ(flash, 1);
    EXPECT_EQ(tint, 0);
    host.Step(frameSeconds);
    EXPECT_EQ(flash, 0.5f); // the second fade read its start when the first had ended
    EXPECT_EQ(tint, 1);
    host.Step(frameSeconds);
    EXPECT_EQ(flash, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"up", "tint", "down"}));
    EXPECT_TRUE(sequence.IsActive());
    host.Step(frameSeconds);
    EXPECT_EQ(events, (std::vector<std::string>{"up", "tint", "down", "callback", "sequence"}));
    EXPECT_EQ(updates, 4);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(host.GetRuntime().Extension<Platform::TweenManager>().Count(), 0u);
}

TEST_F(TweenSequenceTest, ALongFrameRunsEveryItemInOrderAndUnscaledIgnoresTheTimeScale) {
    float value = 0;
    Tweens::Sequence()
        .Append(Fade(value, 1, 0.25, "up"))
        .Append(Fade(value, 0.25f, 0.25, "down"))
        .SetUnscaled()
        .OnComplete([&] { events.push_back("sequence"); });
    Time::SetTimeScale(0);
    host.Step(1);
    EXPECT_EQ(value, 0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"up", "down", "sequence"}));
}

TEST_F(TweenSequenceTest, KillStopsOrCompletesEveryItem) {
    float a = 0, b = 0, c = 0, d = 0;
    Tween first, second;
    const TweenSequence stopped =
        Tweens::Sequence().Append(first = Fade(a, 1, 0.5, "a")).Append(Fade(b, 1, 0.5, "b")).OnComplete([&] {
            events.push_back("stopped");
        });
    const TweenSequence completed = Tweens::Sequence()
                                        .Append(second = Fade(c, 1, 0.5, "c"))
                                        .AppendCallback([&] { events.push_back("callback"); })
                                        .Append(Fade(d, 1, 0.5, "d"))
                                        .OnComplete([&] { events.push_back("completed"); });
    host.Step(frameSeconds);
    EXPECT_TRUE(first.IsPlaying());

    stopped.Kill();
    completed.Kill(KillMode::Complete);
    EXPECT_FALSE(first.IsActive() || second.IsActive());
    EXPECT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(d, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"c", "callback", "d", "completed"}));
    host.Frames(4, frameSeconds);
    EXPECT_EQ(a, 0.5f);
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(TweenSequenceTest, AnItemWhoseOwnerIsDestroyedIsSkippedAndTheRestPlays) {
    GameObject* label = GameObject::Create("Label");
    float gone = 0, kept = 0;
    Tweens::Sequence()
        .Append(Fade(gone, 1, 0.5, "gone").SetLink(label))
        .Join(Fade(kept, 1, 0.5, "kept"))
        .OnComplete([&] { events.push_back("sequence"); });
    host.Step(frameSeconds);
    Object::Destroy(label);
    host.Frames(2, frameSeconds);
    EXPECT_EQ(gone, 0.5f);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"kept", "sequence"}));
}

TEST_F(TweenSequenceTest, NestedSequencesAndAnEmptySequenceComplete) {
    float value = 0;
    const TweenSequence inner =
        Tweens::Sequence().AppendInterval(0.25).Append(Fade(value, 1, 0.25, "inner fade"));
    Tweens::Sequence().Append(inner).Append(Fade(value, 0, 0.25, "outer fade"));
    Tweens::Sequence().OnComplete([&] { events.push_back("empty"); });
    host.Step(frameSeconds);
    EXPECT_EQ(events, (std::vector<std::string>{"empty"}));
    EXPECT_EQ(value, 0);
    host.Step(frameSeconds);
    EXPECT_EQ(value, 1);
    host.Step(frameSeconds);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"empty", "inner fade", "outer fade"}));
}

} // namespace
