#include "content/ContentFixture.h"

#include "core/GameSystem.h"
#include "core/SceneSystem.h"
#include "platform/content/SceneLoader.h"
#include "testkit/game/GameTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Kestrel;

namespace {

struct SaveProbe {
    inline static int saves = 0;
    inline static bool quietWhenSaved = false;
    // The active scene at each start of a scene, and whether the systems were awake then.
    inline static std::vector<std::string> scenesStarted;
    inline static bool awakeWhenStarted = true;
};

bool ChangeEnded() {
    return !SceneSystem::Instance()->isLoading;
}

// The game started from the fixture's first scene, with a save hook that notes its moment.
class SceneSystemTest : public Testkit::GameTest {
protected:
    SceneSystemTest() : GameTest(Testkit::FixturePath("content_good")) {
        ContentFixture::RegisterProbe();
        GameComposition composition = GameSystemComposition(GameOpening::Room);
        composition.saveState = [] {
            ++SaveProbe::saves;
            SaveProbe::quietWhenSaved = GameSystem::IsQuiet();
        };
        composition.sceneStarted = [] {
            SaveProbe::scenesStarted.push_back(Platform::SceneLoader::ActiveSceneName());
            SaveProbe::awakeWhenStarted = SaveProbe::awakeWhenStarted && !GameSystem::IsQuiet();
        };
        SaveProbe::saves = 0;
        SaveProbe::scenesStarted.clear();
        SaveProbe::awakeWhenStarted = true;
        EXPECT_TRUE(StartGame(composition));
        GameSystem::AddEvent(GameEventType::VSUpdate, [this] { ++updates; });
    }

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
    EXPECT_TRUE(RunUntil([&] {
        if (ChangeEnded())
            return true;
        quietThroughout = quietThroughout && GameSystem::IsQuiet();
        return false;
    }));
    EXPECT_TRUE(quietThroughout);
    EXPECT_FALSE(SceneSystem::Instance()->isLoading);
    EXPECT_EQ(updates, 0) << "no per-frame game event while the systems rest";
    EXPECT_EQ(Platform::SceneLoader::ActiveSceneName(), "Scenes/Room");
    EXPECT_FALSE(GameSystem::IsQuiet());
    EXPECT_FLOAT_EQ(GameSystem::GameVSIndex(), 0);
    EXPECT_TRUE(GameSystem::IscGameStart);
    for (const char* note :
         {"Scenes/Room", "SceneSystem.LoadBefor", "SceneSystem.LoadEndBefor", "SceneSystem.LoadEnd"})
        EXPECT_TRUE(log.Contains(note, Platform::LogLevel::Debug)) << note;
    EXPECT_EQ(host->GetRuntime().Scenes().size(), 1u);
    EXPECT_EQ(SaveProbe::scenesStarted, (std::vector<std::string>{"Scenes/Main", "Scenes/Room"}))
        << "each scene starts once its systems are awake, the first one too";
    EXPECT_TRUE(SaveProbe::awakeWhenStarted);
    EXPECT_TRUE(issues.Issues().empty());
}

TEST_F(SceneSystemTest, ATargetThatCannotBeLoadedIsReportedAndTheSystemsWakeAgain) {
    SceneSystem::LoadScene("Scenes/Nowhere");
    EXPECT_TRUE(RunUntil(ChangeEnded));
    EXPECT_FALSE(SceneSystem::Instance()->isLoading);
    EXPECT_FALSE(GameSystem::IsQuiet());
    ASSERT_EQ(issues.Issues().size(), 1u);
    EXPECT_EQ(issues.Issues()[0].file, "Scenes/Nowhere");

    SceneSystem::LoadScene("Scenes/Room");
    EXPECT_TRUE(RunUntil(ChangeEnded));
    EXPECT_EQ(Platform::SceneLoader::ActiveSceneName(), "Scenes/Room") << "a later request loads";
}

TEST_F(SceneSystemTest, ReloadingTheFirstSceneKeepsTheOneRootSystem) {
    GameSystem* root = GameSystem::Instance();
    SceneSystem::LoadScene(FirstSceneName);
    EXPECT_TRUE(RunUntil(ChangeEnded));
    host->Step();
    EXPECT_EQ(GameSystem::Instance(), root);
    EXPECT_EQ(host->GetRuntime().FindObjectsOfType<GameSystem>().size(), 1u);
}

} // namespace
