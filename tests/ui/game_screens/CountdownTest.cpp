#include "ui/game_screens/ScreensTest.h"

#include "data/GlobalBoolSystem.h"
#include "platform/runtime/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/screens/UIEndGameCountdownState.h"
#include "ui/screens/UIFormEndGame.h"

#include <cmath>

using Kestrel::GlobalBoolSystem;
using Kestrel::UI::UICSLayer;
using Kestrel::UI::UIEndGameCountdownState;
using Kestrel::UI::UIFormEndGame;
using Kestrel::UI::UIFormEndGameResult;

namespace {

constexpr double frame = 1.0 / 30;

// The countdown panel of the resource folder on the bedroom's canvas.
class CountdownTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        std::string error;
        Platform::GameObject* room =
            Platform::ObjectQuery::FindOne("卧室", Platform::IncludeInactive::No, error);
        ASSERT_NE(room, nullptr) << error;
        Platform::GameObject* panel = Platform::Resources::Instantiate("UI/UIEndGameCountdown", room);
        ASSERT_NE(panel, nullptr);
        countdown = panel->GetComponent<UIEndGameCountdownState>();
        host->Step();
    }

    struct Beat {
        double time;
        float volume;
    };
    // The heartbeats played on the countdown's own source.
    std::vector<Beat> Beats() const {
        std::vector<Beat> beats;
        for (const Platform::AudioEvent& event : audio->Events())
            if (event.kind == Platform::AudioEventKind::OneShot && event.clip == "Audio/心跳") {
                EXPECT_NE(event.source, Platform::AudioBackend::sharedSource);
                beats.push_back({event.time, event.volume});
            }
        return beats;
    }

    // A marker that the designer event `event` switches on.
    Platform::GameObject* Marker(Platform::DesignerEvent& event, const std::string& name) {
        Platform::GameObject* marker = Platform::GameObject::Create(name, countdown->gameObject());
        marker->SetActive(false);
        event.calls.push_back({marker, "GameObject", "SetActive", true});
        return marker;
    }

    static UIFormEndGame* ResultScreen() {
        Platform::GameObject* layer = Layer(UICSLayer::LayerCursor);
        for (std::size_t i = 0; i < layer->ChildCount(); ++i)
            if (auto* form = layer->Child(i)->GetComponent<UIFormEndGame>();
                form && form->gameObject()->ActiveSelf())
                return form;
        return nullptr;
    }

    UIEndGameCountdownState* countdown = nullptr;
};

TEST_F(CountdownTest, TheHeartbeatQuickensAndGrowsLouderUntilTheFailureScreenPausesTheGame) {
    EXPECT_FLOAT_EQ(countdown->groupCanvas->alpha, 0) << "hidden until it starts";
    const double start = Platform::Time::UnscaledTime();
    countdown->EnterState();
    host->Advance(0.9, frame);
    EXPECT_NEAR(countdown->groupCanvas->alpha, 0.5f, 0.05f) << "the panel's curve fades it in over 1.8 s";
    host->Advance(45 - 0.9, frame);
    EXPECT_NEAR(countdown->RemainingSeconds(), 45, 2 * frame);
    EXPECT_NEAR(countdown->NormalizedProgress(), 0.5, 0.001);
    EXPECT_FLOAT_EQ(countdown->groupCanvas->alpha, 1) << "and then shows it whole, to be read at a glance";
    EXPECT_TRUE(Shows("45"));
    EXPECT_EQ(ResultScreen(), nullptr);

    host->Advance(45 + 2 * frame, frame);
    EXPECT_TRUE(countdown->completed);
    EXPECT_FLOAT_EQ(countdown->RemainingSeconds(), 0);
    EXPECT_FLOAT_EQ(countdown->groupCanvas->alpha, 1);
    EXPECT_DOUBLE_EQ(Platform::Time::TimeScale(), 0);
    UIFormEndGame* screen = ResultScreen();
    ASSERT_NE(screen, nullptr) << "the failure screen on the cursor layer";
    EXPECT_EQ(screen->Result, UIFormEndGameResult::Failure);

    const std::vector<Beat> beats = Beats();
    ASSERT_GT(beats.size(), 60u);
    EXPECT_DOUBLE_EQ(beats.front().time, start) << "the first beat in the first frame";
    EXPECT_FLOAT_EQ(beats.front().volume, 0.4f);
    for (std::size_t i = 0; i + 1 < beats.size(); ++i) {
        SCOPED_TRACE(i);
        const float p = static_cast<float>((beats[i].time - start) / 90);
        EXPECT_NEAR(beats[i].volume, 0.4f + 0.6f * p, 0.002f);
        const float eased = 3 * p * p - 2 * p * p * p;
        const double interval = 1.6 + (0.35 - 1.6) * eased;
        const double gap = beats[i + 1].time - beats[i].time;
        EXPECT_GE(gap, interval - 0.01);
        EXPECT_LE(gap, interval + frame + 0.01) << "a beat is due at the first frame after its interval";
    }
    EXPECT_NEAR(beats.back().volume, 1.0f, 0.01f);
    EXPECT_NEAR(beats[beats.size() - 1].time - beats[beats.size() - 2].time, 0.35, frame + 0.01);

    host->Advance(3, frame);
    EXPECT_EQ(Beats().size(), beats.size()) << "no beat once the time is up";
}

TEST_F(CountdownTest, TheSecondsShownAreTheRemainingOnesRoundedUp) {
    // Rounded down, the first half second would show 89; rounded to the nearest, 89.2 s left
    // would show 89 and the last quarter second 0, before the time is up.
    const struct {
        double elapsed;
        const char* shown;
    } cases[] = {{0.5, "90"}, {0.8, "90"}, {45.5, "45"}, {89.5, "1"}, {89.8, "1"}};
    countdown->EnterState();
    double elapsed = 0;
    for (const auto& c : cases) {
        host->Advance(c.elapsed - elapsed, frame);
        elapsed = c.elapsed;
        EXPECT_TRUE(Shows(c.shown)) << c.elapsed << " s in, " << countdown->RemainingSeconds() << " s left";
    }
    EXPECT_FALSE(countdown->completed);
}

TEST_F(CountdownTest, ANoLengthCountdownCompletesAsItStarts) {
    countdown->SetDuration(-5);
    EXPECT_FLOAT_EQ(countdown->duration, 0);
    countdown->EnterState();
    EXPECT_TRUE(countdown->completed);
    EXPECT_NE(ResultScreen(), nullptr);
    EXPECT_DOUBLE_EQ(Platform::Time::TimeScale(), 0);
    EXPECT_TRUE(Shows("0"));
}

TEST_F(CountdownTest, CompletingAnIdleCountdownEndsTheGameWithoutEnteringIt) {
    Platform::GameObject* entered = Marker(countdown->onStateEntered, "Entered");
    Platform::GameObject* done = Marker(countdown->onStateCompleted, "Completed");
    countdown->CompleteStateNow();
    EXPECT_FALSE(entered->ActiveSelf());
    EXPECT_TRUE(done->ActiveSelf());
    EXPECT_NE(ResultScreen(), nullptr);
    EXPECT_DOUBLE_EQ(Platform::Time::TimeScale(), 0);
}

TEST_F(CountdownTest, AFlagStartsItOnceOrEveryTimeItBecomesTrue) {
    struct Case {
        bool triggerOnce;
        bool invert;
        float remainingAfterTheSecondStart;
    };
    for (const Case& c : {Case{true, false, 80}, Case{false, false, 90}, Case{true, true, 80}}) {
        SCOPED_TRACE(std::string(c.triggerOnce ? "once" : "every time") + (c.invert ? ", inverted" : ""));
        const std::string flag =
            std::string("倒计时") + (c.triggerOnce ? "一" : "多") + (c.invert ? "反" : "正");
        countdown->triggerOnce = c.triggerOnce;
        countdown->invert = c.invert;
        // A flag never set reads as its default, which must not start it here.
        countdown->defaultValue = c.invert;
        countdown->SetFlagId(" " + flag + " ");
        EXPECT_FALSE(countdown->IsRunning());
        GlobalBoolSystem::Set(flag, !c.invert);
        EXPECT_TRUE(countdown->IsRunning());
        host->Advance(10, frame);
        GlobalBoolSystem::Set(flag, c.invert);
        GlobalBoolSystem::Set(flag, !c.invert);
        EXPECT_NEAR(countdown->RemainingSeconds(), c.remainingAfterTheSecondStart, 2 * frame);
        countdown->ExitState();
    }
}

TEST_F(CountdownTest, DisablingARunningCountdownLeavesItAndStopsTheHeartbeat) {
    Platform::GameObject* exited = Marker(countdown->onStateExited, "Exited");
    countdown->EnterState();
    host->Advance(1, frame);
    countdown->gameObject()->SetActive(false);
    EXPECT_TRUE(exited->ActiveSelf());
    EXPECT_FALSE(countdown->IsRunning());
    const Platform::AudioEvent& last = audio->Events().back();
    EXPECT_EQ(last.kind, Platform::AudioEventKind::Stop);
    EXPECT_NE(last.source, Platform::AudioBackend::sharedSource);

    // A completed countdown is not left: it ended.
    exited->SetActive(false);
    countdown->gameObject()->SetActive(true);
    countdown->CompleteStateNow();
    countdown->gameObject()->SetActive(false);
    EXPECT_FALSE(exited->ActiveSelf());
}

} // namespace
