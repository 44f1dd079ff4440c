#include "util/AnimImageAlpha.h"

#include "platform/host/HeadlessHost.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Platform::AnimationCurve;

// Records every value it is given and each end of playback.
class RecordingAnim : public Kestrel::AnimBase {
public:
    std::vector<float> values;
    int finished = 0;
    float Last() const { return values.empty() ? -1 : values.back(); }

protected:
    void ApplyValue(float value) override { values.push_back(value); }
    void OnPlayFinished() override { ++finished; }
};

class AnimBaseTest : public ::testing::Test {
protected:
    AnimBaseTest() { host.GetRuntime().CreateScene("Anim"); }

    // An inactive object, so the fields can be set before the first enable.
    RecordingAnim* MakeAnim() {
        object = Platform::GameObject::Create("Anim");
        object->SetActive(false);
        return object->AddComponent<RecordingAnim>();
    }
    void Seconds(double seconds) { host.Advance(seconds); }

    Platform::HeadlessHost host;
    Platform::GameObject* object = nullptr;
};

TEST_F(AnimBaseTest, AnyCurveIsPlayedOverItsWholeKeyRange) {
    RecordingAnim* anim = MakeAnim();
    anim->curve = AnimationCurve::Linear(2, 0, 4, 10);
    anim->loop = false;
    object->SetActive(true);
    ASSERT_FALSE(anim->values.empty());
    EXPECT_EQ(anim->values.front(), 0);
    Seconds(0.5);
    EXPECT_NEAR(anim->Last(), 5, 0.2);
    Seconds(0.6);
    EXPECT_EQ(anim->Last(), 10);
}

TEST_F(AnimBaseTest, WithoutLoopOneRunEndsThePlaybackOnce) {
    RecordingAnim* anim = MakeAnim();
    anim->loop = false;
    object->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying());
    Seconds(1.2);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(anim->finished, 1);
    EXPECT_FALSE(anim->playRoutine);
    Seconds(5);
    EXPECT_EQ(anim->finished, 1);
}

TEST_F(AnimBaseTest, LoopWithoutIntervalStartsTheNextRunAtOnce) {
    RecordingAnim* anim = MakeAnim();
    anim->loopInterval = 0;
    object->SetActive(true);
    Seconds(2.5);
    // Each run ends at 1 and the next begins at the start value.
    int restarts = 0;
    for (std::size_t i = 1; i < anim->values.size(); ++i)
        if (anim->values[i - 1] == 1 && anim->values[i] == 0)
            ++restarts;
    EXPECT_EQ(restarts, 2);
    EXPECT_TRUE(anim->IsPlaying());
}

TEST_F(AnimBaseTest, TurningLoopOffDuringThePauseEndsAtTheEndOfThePause) {
    RecordingAnim* anim = MakeAnim();
    anim->loopInterval = 1;
    object->SetActive(true);
    Seconds(1.5);
    anim->loop = false;
    EXPECT_TRUE(anim->IsPlaying());
    Seconds(0.4);
    EXPECT_TRUE(anim->IsPlaying());
    Seconds(0.2);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(anim->finished, 1);
    EXPECT_EQ(anim->Last(), 1);
}

TEST_F(AnimBaseTest, PlayWhilePlayingRestartsFromTheStartDelay) {
    RecordingAnim* anim = MakeAnim();
    anim->visibleStartDelay = 0.5f;
    anim->resetToCurveStartOnEnable = false;
    object->SetActive(true);
    EXPECT_TRUE(anim->values.empty());
    Seconds(0.8);
    ASSERT_FALSE(anim->values.empty());
    anim->Play();
    const std::size_t before = anim->values.size();
    Seconds(0.4);
    EXPECT_EQ(anim->values.size(), before);
    Seconds(0.2);
    EXPECT_GT(anim->values.size(), before);
}

TEST_F(AnimBaseTest, ScaledTimeStandsStillAtTimeScaleZero) {
    RecordingAnim* anim = MakeAnim();
    anim->useUnscaledTime = false;
    object->SetActive(true);
    Platform::Time::SetTimeScale(0);
    Seconds(2);
    EXPECT_EQ(anim->Last(), 0);
    Platform::Time::SetTimeScale(1);
    Seconds(0.5);
    EXPECT_NEAR(anim->Last(), 0.5, 0.05);
}

TEST_F(AnimBaseTest, DisablingStopsAndEnablingStartsOverFromTheStartValue) {
    RecordingAnim* anim = MakeAnim();
    object->SetActive(true);
    Seconds(0.5);
    anim->SetEnabled(false);
    EXPECT_FALSE(anim->IsPlaying());
    const float kept = anim->Last();
    Seconds(0.5);
    EXPECT_EQ(anim->Last(), kept);
    anim->SetEnabled(true);
    EXPECT_EQ(anim->Last(), 0);
    EXPECT_TRUE(anim->IsPlaying());
}

TEST_F(AnimBaseTest, RunsOfNoLengthWithNoPauseRepeatOncePerFrame) {
    RecordingAnim* anim = MakeAnim();
    anim->curveAnimationTime = 0;
    anim->loopInterval = 0;
    object->SetActive(true);
    const std::size_t first = anim->values.size();
    host.Frames(3);
    EXPECT_EQ(anim->values.size(), first + 3);
    EXPECT_EQ(anim->Last(), 1);
}

TEST_F(AnimBaseTest, NegativeDurationsAreStoredAsZeroAndAnEmptyCurveReadsOne) {
    RecordingAnim* anim = MakeAnim();
    anim->SetVisibleStartDelay(-1);
    anim->SetCurveAnimationTime(-2);
    anim->SetLoopInterval(-3);
    EXPECT_EQ(anim->VisibleStartDelay(), 0);
    EXPECT_EQ(anim->CurveAnimationTime(), 0);
    EXPECT_EQ(anim->LoopInterval(), 0);
    anim->curve = AnimationCurve();
    EXPECT_EQ(anim->EvaluateCurve(0.3f), 1);
}

TEST_F(AnimBaseTest, ImageAlphaFollowsTheCurveTimesItsScale) {
    Platform::GameObject* holder = Platform::GameObject::Create("Blink");
    holder->SetActive(false);
    holder->AddComponent<Platform::RectTransform>();
    auto* image = holder->AddComponent<Platform::Image>();
    image->color = Platform::Color(0.2f, 0.4f, 0.6f, 1);
    auto* anim = holder->AddComponent<Kestrel::AnimImageAlpha>();
    anim->SetAlphaScale(0.5f);
    anim->loop = false;
    holder->SetActive(true);
    EXPECT_EQ(image->color.a, 0);
    Seconds(1.1);
    EXPECT_EQ(image->color.a, 0.5f);
    EXPECT_EQ(image->color.r, 0.2f);
    EXPECT_EQ(image->color.b, 0.6f);

    anim->SetAlphaScale(3);
    EXPECT_EQ(anim->AlphaScale(), 1);
}

TEST_F(AnimBaseTest, ImageAlphaWithoutAnImageStillPlays) {
    Platform::GameObject* holder = Platform::GameObject::Create("Bare");
    auto* anim = holder->AddComponent<Kestrel::AnimImageAlpha>();
    EXPECT_TRUE(anim->IsPlaying());
    Seconds(1.5);
    EXPECT_TRUE(anim->IsPlaying());
}

} // namespace
