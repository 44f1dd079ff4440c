#include "core/GameSystem.h"
#include "core/PlayerSystem.h"
#include "core/ResourceSystem.h"
#include "platform/host/Display.h"
#include "platform/runtime/GameObject.h"
#include "services/AudioSystem.h"
#include "testkit/game/GameTest.h"
#include "ui/UISystem.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

using namespace Kestrel;

namespace {

constexpr double fixedStep = 0.02;

// The game as it starts: its composition and its first scene, one frame in, its per-frame events counted.
class GameSystemTest : public Testkit::GameTest {
protected:
    void StartGame(GameComposition composition = GameSystemComposition(GameOpening::Room)) {
        counts.clear();
        ASSERT_TRUE(GameTest::StartGame(std::move(composition)));
        for (auto type : {GameEventType::VSUpdate, GameEventType::VSLateUpdate, GameEventType::VSFixedUpdate,
                          GameEventType::VSMove, GameEventType::VSMoveUpdate})
            GameSystem::AddEvent(type, [this, type] { ++counts[type]; });
    }

    std::map<GameEventType, int> counts;
};

// A window host waits while the runtime needs no frames: the root system's own frame steps do
// nothing until a listener of the frame events has work, and the game clock's ticks wait for the
// first listener's due moment (a second at most) and are then all caught up. The first scene here
// holds only the root system, without the systems' own frame listeners.
TEST_F(GameSystemTest, NeedsFramesOnlyForFrameWorkAndTicksOnlyWhenAListenerIsDue) {
    Testkit::ResourceRoot bare(Testkit::FixturePath("bare_game"));
    ASSERT_TRUE(Testkit::GameTest::StartGame(GameComposition{}));
    host->Frames(3);
    Platform::Runtime& runtime = host->GetRuntime();
    EXPECT_EQ(runtime.SecondsUntilDue(), std::numeric_limits<double>::infinity());

    GameSystem::StartGame();
    const double wait = runtime.SecondsUntilDue();
    EXPECT_DOUBLE_EQ(wait, Platform::Runtime::longestStepDelay) << "nothing listens to the ticks";
    const float before = GameSystem::GameVSIndex();
    runtime.Rest(wait);
    host->Step(0);
    EXPECT_FLOAT_EQ(GameSystem::GameVSIndex() - before, 50) << "the ticks of the wait, caught up";

    int ticks = 0;
    GameSystem::AddEvent(
        GameEventType::VSMove, [&ticks] { ++ticks; }, [] { return 0.1; });
    EXPECT_NEAR(runtime.SecondsUntilDue(), 0.1, 1e-6) << "five ticks of game time";
    GameSystem::SetGameSpeed(2);
    EXPECT_NEAR(runtime.SecondsUntilDue(), 0.05, 1e-6) << "at double speed, in half the time";
    GameSystem::SetGameSpeed(1);
    runtime.Rest(runtime.SecondsUntilDue());
    host->Step(0);
    EXPECT_EQ(ticks, 5);
    GameSystem::AddEvent(GameEventType::VSMove, [] {});
    EXPECT_LE(runtime.SecondsUntilDue(), fixedStep) << "a listener that cannot say has work at every tick";

    GameSystem::StopGame();
    GameSystem::AddEvent(GameEventType::VSFixedUpdate, [] {});
    EXPECT_LE(runtime.SecondsUntilDue(), fixedStep);
    GameSystem::AddEvent(
        GameEventType::VSUpdate, [] {}, [] { return std::numeric_limits<double>::infinity(); });
    EXPECT_LE(runtime.SecondsUntilDue(), fixedStep) << "a frame listener without work";
    GameSystem::AddEvent(GameEventType::VSUpdate, [] {});
    EXPECT_EQ(runtime.SecondsUntilDue(), 0);
}

TEST_F(GameSystemTest, BringsUpEverySystemInOrderOnTheRootObject) {
    StartGame();
    Platform::GameObject* root = GameSystem::Instance()->gameObject();
    // Twelve systems after the root, the audio system followed by its listener and shared source,
    // and last the UI system's floating system.
    ASSERT_EQ(root->ComponentCount(), 16u);
    EXPECT_NE(dynamic_cast<ResourceSystem*>(root->GetComponentAt(1)), nullptr);
    EXPECT_NE(dynamic_cast<AudioSystem*>(root->GetComponentAt(4)), nullptr);
    EXPECT_NE(dynamic_cast<Platform::AudioSource*>(root->GetComponentAt(6)), nullptr);
    EXPECT_NE(dynamic_cast<UI::UISystem*>(root->GetComponentAt(10)), nullptr);
    EXPECT_NE(dynamic_cast<PlayerSystem*>(root->GetComponentAt(14)), nullptr);
    EXPECT_TRUE(ResourceSystem::IsControl());
    EXPECT_TRUE(PlayerSystem::IsControl());
    EXPECT_TRUE(log.Contains("Inited"));
    EXPECT_EQ(root->GetScene(), host->GetRuntime().DontDestroyOnLoadScene());
}

TEST_F(GameSystemTest, FixedStepsWithoutAStartedGameLeaveTheClockStill) {
    StartGame();
    host->Frames(10, fixedStep);
    EXPECT_EQ(counts[GameEventType::VSFixedUpdate], 10);
    EXPECT_EQ(counts[GameEventType::VSMove], 0);
    EXPECT_EQ(counts[GameEventType::VSMoveUpdate], 0);
    EXPECT_EQ(counts[GameEventType::VSUpdate], 10);
    EXPECT_FLOAT_EQ(GameSystem::GameVSIndex(), 0);
}

TEST_F(GameSystemTest, EachFixedStepCarriesTheTicksOfTheGameSpeed) {
    struct Case {
        float speed;
        std::vector<int> ticksPerStep;
    };
    for (const Case& c : {Case{1, {1, 1, 1, 1}}, Case{0.5f, {0, 1, 0, 1}}, Case{2.5f, {2, 3, 2, 3}}}) {
        SCOPED_TRACE(c.speed);
        StartGame();
        int ticks = 0;
        GameSystem::AddEvent(GameEventType::VSMove, [&] { ++ticks; });
        GameSystem::SetGameSpeed(c.speed);
        GameSystem::StartGame();
        std::vector<int> seen;
        for (std::size_t i = 0; i < c.ticksPerStep.size(); ++i) {
            const int before = ticks;
            host->Step(fixedStep);
            seen.push_back(ticks - before);
        }
        EXPECT_EQ(seen, c.ticksPerStep);
        EXPECT_FLOAT_EQ(GameSystem::GameVSIndex(), c.speed * static_cast<float>(c.ticksPerStep.size()));
        GameSystem::StopGame();
    }
}

TEST_F(GameSystemTest, NothingPerFrameBetweenRecycleAndInited) {
    StartGame();
    GameSystem::StartGame();
    host->Frames(3, fixedStep);
    EXPECT_FLOAT_EQ(GameSystem::GameVSIndex(), 3);

    GameSystem::Instance()->Recycle();
    EXPECT_TRUE(GameSystem::IsQuiet());
    EXPECT_TRUE(ResourceSystem::IsQuiet());
    counts.clear();
    host->Frames(4, fixedStep);
    EXPECT_EQ(counts[GameEventType::VSUpdate], 0);
    EXPECT_EQ(counts[GameEventType::VSLateUpdate], 0);
    EXPECT_EQ(counts[GameEventType::VSMoveUpdate], 0);
    EXPECT_EQ(counts[GameEventType::VSFixedUpdate], 4);

    GameSystem::Instance()->Inited();
    EXPECT_FLOAT_EQ(GameSystem::GameVSIndex(), 0);
    EXPECT_TRUE(GameSystem::IscGameStart);
    host->Step(fixedStep);
    EXPECT_EQ(counts[GameEventType::VSUpdate], 1);
    EXPECT_EQ(counts[GameEventType::VSMoveUpdate], 1);
}

TEST_F(GameSystemTest, PeriodicChecksOnTheGameClock) {
    StartGame();
    float mark = -2147483648.0f;
    EXPECT_TRUE(GameSystem::GetTimeReady(mark));
    EXPECT_FLOAT_EQ(mark, 0);
    EXPECT_FALSE(GameSystem::GetTimeReady(mark));

    GameSystem::StartGame();
    host->Frames(525, fixedStep); // 10.5 s of game time
    float day = 0;
    EXPECT_EQ(GameSystem::GetTimeDay(day), 10);
    EXPECT_FLOAT_EQ(day, 10);
    EXPECT_TRUE(GameSystem::GetTimeReady(mark, 10));
    EXPECT_FALSE(GameSystem::GetTimeReady(mark, 0.5f));
}

TEST_F(GameSystemTest, DisplaySettingsFollowTheFrameRateSetting) {
    struct Case {
        int setting;
        int vsync;
        int frameRate;
    };
    static int setting = 0;
    for (const Case& c : {Case{0, 1, -1}, Case{2, 0, 60}, Case{3, 0, 90}, Case{7, 1, -1}}) {
        setting = c.setting;
        GameComposition composition = GameSystemComposition(GameOpening::Room);
        composition.frameRateSetting = [] { return setting; };
        StartGame(composition);
        EXPECT_EQ(Platform::Display::VSyncCount(), c.vsync) << c.setting;
        EXPECT_EQ(Platform::Display::TargetFrameRate(), c.frameRate) << c.setting;
        EXPECT_EQ(Platform::Display::SleepTimeout(), -1);
    }
}

TEST_F(GameSystemTest, CreationResetsTheStateRecordUnlessPersistentSavingIsOn) {
    static int resets = 0;
    static bool persistent = false;
    GameComposition composition = GameSystemComposition(GameOpening::Room);
    composition.resetForNewGame = [] { ++resets; };
    composition.persistentSave = [] { return persistent; };
    StartGame(composition);
    EXPECT_EQ(resets, 1);

    persistent = true;
    StartGame(composition);
    EXPECT_EQ(resets, 1);
}

TEST_F(GameSystemTest, ASecondRootSystemRemovesItselfAndTheFirstKeepsRunning) {
    StartGame();
    GameSystem* first = GameSystem::Instance();
    Platform::GameObject* other = Platform::GameObject::Create("Other");
    Platform::Ref<GameSystem> second(other->AddComponent<GameSystem>());
    host->Step(fixedStep);
    EXPECT_FALSE(second);
    EXPECT_TRUE(Platform::Ref<Platform::GameObject>(other));
    EXPECT_EQ(GameSystem::Instance(), first);
    EXPECT_EQ(counts[GameEventType::VSUpdate], 1);
}

} // namespace
