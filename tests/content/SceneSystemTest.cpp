#include "content/ContentFixture.h"

#include "core/GameSystem.h"
#include "core/SceneSystem.h"
#include "game/ComposeGame.h"
#include "platform/content/ContentIssues.h"
#include "platform/content/SceneLoader.h"
#include "platform/runtime/Log.h"

#include <gtest/gtest.h>

#include <thread>

using namespace ContentFixture;
using namespace Kestrel;

namespace {

struct SaveProbe {
    inline static int saves = 0;
    inline static bool quietWhenSaved = false;
};

// The game started from the fixture's first scene, with a save hook that notes its moment.
class SceneSystemTest : public ::testing::Test {
protected:
    SceneSystemTest() {
        UseFixtures("content_good");
        ComposeGame();
        GameComposition composition = GameSystemComposition();
        composition.saveState = [] {
            ++SaveProbe::saves;
            SaveProbe::quietWhenSaved = GameSystem::IsQuiet();
        };
        GameSystem::Compose(composition);
        SaveProbe::saves = 0;
        host.emplace();
        EXPECT_TRUE(LoadFirstScene());
        host->Step(0);
        GameSystem::AddEvent(GameEventType::VSUpdate, [this] { ++updates; });
    }
    ~SceneSystemTest() override { GameSystem::IscGameStart = false; }

    // Frames of real time until the change ends (the scene file is parsed on a worker thread).
    void RunUntilLoaded() {
        for (int i = 0; i < 3000 && SceneSystem::Instance()->isLoading; ++i) {
            host->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    Platform::LogCapture log;
    Platform::ContentIssueCollector issues;
    std::optional<Platform::HeadlessHost> host;
    int updates = 0;
};

TEST_F(SceneSystemTest, AChangeRestsEverySystemShowsTheLoadingSceneAndWakesThemInTheTarget) {
    GameSystem::StartGame();
    host->Frames(5, 0.02);
    EXPECT_GT(GameSystem::GameVSIndex(), 0);

    SceneSystem::LoadScene("Scenes/Room");
    SceneSystem::LoadScene("Scenes/Main");
    EXPECT_EQ(SceneSystem::Instance()->TargetSceneName, "Scenes/Room") << "a second request is dropped";
    EXPECT_TRUE(GameSystem::IsQuiet());
    EXPECT_EQ(Platform::SceneLoader::ActiveSceneName(), "Scenes/Load");
    EXPECT_EQ(SaveProbe::saves, 1);
    EXPECT_TRUE(SaveProbe::quietWhenSaved) << "the save is asked after the systems were put to rest";

    updates = 0;
    bool quietThroughout = true;
    for (int i = 0; i < 3000 && SceneSystem::Instance()->isLoading; ++i) {
        quietThroughout = quietThroughout && GameSystem::IsQuiet();
        host->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(quietThroughout);
    EXPECT_FALSE(SceneSystem::Instance()->isLoading);
    EXPECT_EQ(updates, 0) << "no per-frame game event while the systems rest";
    EXPECT_EQ(Platform::SceneLoader::ActiveSceneName(), "Scenes/Room");
    EXPECT_FALSE(GameSystem::IsQuiet());
    EXPECT_FLOAT_EQ(GameSystem::GameVSIndex(), 0);
    EXPECT_TRUE(GameSystem::IscGameStart);
    for (const char* note :
         {"Scenes/Room", "SceneSystem.LoadBefor", "SceneSystem.LoadEndBefor", "SceneSystem.LoadEnd"})
        EXPECT_TRUE(log.Contains(note, Platform::LogLevel::Info)) << note;
    EXPECT_EQ(host->GetRuntime().Scenes().size(), 1u);
    EXPECT_TRUE(issues.Issues().empty());
}

TEST_F(SceneSystemTest, ATargetThatCannotBeLoadedIsReportedAndTheSystemsWakeAgain) {
    SceneSystem::LoadScene("Scenes/Nowhere");
    RunUntilLoaded();
    EXPECT_FALSE(SceneSystem::Instance()->isLoading);
    EXPECT_FALSE(GameSystem::IsQuiet());
    ASSERT_EQ(issues.Issues().size(), 1u);
    EXPECT_EQ(issues.Issues()[0].file, "Scenes/Nowhere");

    SceneSystem::LoadScene("Scenes/Room");
    RunUntilLoaded();
    EXPECT_EQ(Platform::SceneLoader::ActiveSceneName(), "Scenes/Room") << "a later request loads";
}

TEST_F(SceneSystemTest, ReloadingTheFirstSceneKeepsTheOneRootSystem) {
    GameSystem* root = GameSystem::Instance();
    SceneSystem::LoadScene(FirstSceneName);
    RunUntilLoaded();
    host->Step();
    EXPECT_EQ(GameSystem::Instance(), root);
    EXPECT_EQ(host->GetRuntime().FindObjectsOfType<GameSystem>().size(), 1u);
}

} // namespace
