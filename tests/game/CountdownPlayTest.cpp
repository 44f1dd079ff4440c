#include "core/GameSystem.h"
#include "core/SceneSystem.h"
#include "game/ComposeGame.h"
#include "game/GameStateView.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/runtime/Time.h"
#include "platform/ui/ObjectQuery.h"
#include "testkit/game/GameTest.h"
#include "ui/screens/UIEndGameCountdownState.h"
#include "ui/screens/UIFormBag.h"
#include "ui/screens/UIFormEye.h"
#include "ui/screens/UIFormPlot.h"
#include "ui/screens/UIFormStartMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using Kestrel::GameStateView;
using Kestrel::GameSystem;
using Kestrel::UI::UIEndGameCountdownState;

namespace {

constexpr std::string_view heartbeat = "Audio/心跳";
constexpr double frame = Platform::HeadlessHost::defaultFrameSeconds;

struct Beat {
    double time;
    float volume;
};

// The game as the player gets it, from the start menu, up to the key in the bag; then the
// countdown that the key starts, heard on the recording sound back end.
class CountdownPlayTest : public Testkit::GameTest {
protected:
    void SetUp() override {
        Kestrel::ComposeGame();
        ASSERT_TRUE(StartGame(Kestrel::GameSystemComposition(Kestrel::GameOpening::StartMenu)));
    }

    static Platform::RecordingAudioBackend& Audio() {
        return dynamic_cast<Platform::RecordingAudioBackend&>(Platform::AudioBackend::Current());
    }

    static std::vector<Beat> Heartbeats() {
        std::vector<Beat> beats;
        for (const Platform::AudioEvent& event : Audio().Events())
            if (event.kind == Platform::AudioEventKind::OneShot && event.clip == heartbeat)
                beats.push_back({event.time, event.volume});
        return beats;
    }

    static std::string State(std::string_view key) {
        const Platform::Result<std::string> value = GameStateView::Value(key);
        return value ? *value : value.error();
    }

    static bool Shows(std::string_view text) { return !Platform::ObjectQuery::FindTexts(text).empty(); }

    template <class T> T* OnScreen() {
        for (T* found : host->GetRuntime().FindObjectsOfType<T>())
            return found;
        return nullptr;
    }

    void Tap(std::string_view path) {
        std::string error;
        EXPECT_TRUE(host->Tap(path, &error)) << error;
        host->Advance(0.3);
    }

    // Taps each plot on, line by line, until none is on screen.
    void ReadThePlots() {
        for (int taps = 0; taps < 40 && OnScreen<Kestrel::UI::UIFormPlot>(); ++taps) {
            host->Tap("LayerFloating/UIFormPlot");
            host->Advance(0.5);
        }
        EXPECT_EQ(OnScreen<Kestrel::UI::UIFormPlot>(), nullptr);
    }

    // From the start menu through the opening to the key taken from the window.
    void PlayToTheKey() {
        ASSERT_TRUE(RunUntil([] { return Shows("开始游戏"); }));
        Tap("ButtonStart");
        ASSERT_TRUE(RunUntil([this] { return OnScreen<Kestrel::UI::UIFormPlot>() != nullptr; }));
        ReadThePlots();
        ASSERT_TRUE(RunUntil([]() -> bool { return GameSystem::IscGameStart; }));
        Tap("窗户");
        Audio().ClearEvents();
        Tap("钥匙");
        ASSERT_EQ(State("bag"), "钥匙");
    }

    UIEndGameCountdownState* Countdown() { return OnScreen<UIEndGameCountdownState>(); }
};

TEST_F(CountdownPlayTest, TheHeartbeatQuickensAndSwellsUntilTheTimeIsUpAndARestartIsANewGame) {
    PlayToTheKey();
    UIEndGameCountdownState* countdown = Countdown();
    ASSERT_NE(countdown, nullptr);
    ASSERT_TRUE(countdown->IsRunning()) << "the key starts the countdown";
    host->Advance(90);
    ASSERT_TRUE(RunUntil([] { return Shows("时间到了"); }));
    EXPECT_DOUBLE_EQ(Platform::Time::TimeScale(), 0) << "the game is paused";

    const std::vector<Beat> beats = Heartbeats();
    ASSERT_GT(beats.size(), 80u) << "about 110 beats in 90 s with the defaults";
    EXPECT_NEAR(beats.front().volume, 0.4f, 0.01f);
    EXPECT_GT(beats.back().volume, 0.98f);
    const double firstGap = beats[1].time - beats[0].time;
    const double lastGap = beats.back().time - beats[beats.size() - 2].time;
    EXPECT_NEAR(firstGap, 1.6, 2 * frame);
    EXPECT_NEAR(lastGap, 0.35, 2 * frame);
    for (std::size_t i = 2; i < beats.size(); ++i) {
        SCOPED_TRACE(i);
        // The interval shrinks and the volume grows with every beat (a frame of rounding aside).
        EXPECT_LE(beats[i].time - beats[i - 1].time, beats[i - 1].time - beats[i - 2].time + 1.5 * frame);
        EXPECT_GE(beats[i].volume, beats[i - 1].volume);
    }
    EXPECT_NEAR(beats.back().time - beats.front().time, 90, 0.5) << "beats until the time is up";

    const std::size_t heard = Heartbeats().size();
    host->Advance(3.5);
    EXPECT_EQ(Heartbeats().size(), heard) << "no beat after the end";
    ASSERT_TRUE(Shows("重新开始"));

    Tap("ButtonRestart");
    ASSERT_TRUE(RunUntil([] { return Shows("开始游戏"); }));
    EXPECT_FALSE(Kestrel::SceneSystem::Instance()->isLoading);
    EXPECT_DOUBLE_EQ(Platform::Time::TimeScale(), 1);
    EXPECT_FALSE(GameSystem::IscGameStart) << "the clock waits for the new start menu";
    EXPECT_EQ(
        host->GetRuntime().FindObjectsOfType<Kestrel::UI::UIFormBag>(Platform::IncludeInactive::Yes).size(),
        1u)
        << "the bag waits for the new game";
    EXPECT_EQ(State("bag"), "");
    EXPECT_EQ(State("flag.拿到钥匙"), "false");
    EXPECT_EQ(State("level.卧室.object.钥匙"), "unset");
    EXPECT_EQ(State("level.卧室.use.卧室_书桌_抽屉2_钥匙"), "false");
    ASSERT_NE(Countdown(), nullptr);
    EXPECT_FALSE(Countdown()->IsRunning());
    EXPECT_FALSE(Shows("时间到了"));
    Audio().ClearEvents();
    host->Advance(3);
    EXPECT_TRUE(Heartbeats().empty()) << "the new room is silent";

    // The story starts again with the menu: the eyes open on the room.
    Tap("ButtonStart");
    ASSERT_TRUE(RunUntil([this] { return OnScreen<Kestrel::UI::UIFormEye>() != nullptr; }));
    EXPECT_TRUE(issues.Issues().empty());
}

} // namespace
