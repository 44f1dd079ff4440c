#include "content/ContentFixture.h"

#include "platform/content/ContentIssues.h"
#include "platform/content/SceneLoadOperation.h"
#include "platform/content/SceneLoader.h"
#include "platform/runtime/Runtime.h"
#include "testkit/RunUntil.h"

#include <gtest/gtest.h>

using namespace ContentFixture;
using Platform::GameObject;
using Platform::SceneLoader;

namespace {

// Asks for a scene change from its own frame step, as a door's handler would.
class Changer : public Platform::Component {
public:
    std::string target;
    int updates = 0;

protected:
    void Update() override {
        ++updates;
        SceneLoader::LoadScene(target);
        ++updates;
    }
};

// Counts the frame steps it is given, in counts that outlive it.
class Ticker : public Platform::Component {
public:
    int* updates = nullptr;
    int* disables = nullptr;

protected:
    void Update() override { ++*updates; }
    void OnDisable() override { ++*disables; }
};

class SceneTest : public ::testing::Test {
protected:
    SceneTest() { UseFixtures("content_good"); }

    Platform::Runtime& Runtime() { return stage.host.GetRuntime(); }

    Platform::ContentIssueCollector issues;
    Stage stage;
};

TEST_F(SceneTest, ASceneFileTakesThePlaceOfTheLoadedScenesAndKeptObjectsStay) {
    Platform::Ref<GameObject> old(GameObject::Create("Old"));
    GameObject* kept = GameObject::Create("Kept");
    GameObject::DontDestroyOnLoad(kept);

    ASSERT_TRUE(SceneLoader::LoadScene("Scenes/Room"));
    EXPECT_EQ(SceneLoader::ActiveSceneName(), "Scenes/Room");
    stage.host.Frames(2);
    EXPECT_FALSE(old);
    EXPECT_TRUE(Platform::Ref<GameObject>(kept));
    ASSERT_EQ(Runtime().Scenes().size(), 1u);

    Platform::Scene* scene = Runtime().ActiveScene();
    GameObject* room = scene->FindRoot("Room");
    GameObject* hall = scene->FindRoot("Hall");
    ASSERT_TRUE(room && hall);
    const Probe* probe = room->GetComponent<Probe>();
    EXPECT_EQ(probe->door.Get(), room->Find("Door"));
    EXPECT_EQ(probe->other.Get(), hall) << "references reach the other roots of the scene";
    EXPECT_EQ(probe->rootsAtAwake, 2u) << "every root is in place before the first component wakes";
    EXPECT_FALSE(hall->ActiveSelf());
    EXPECT_EQ(hall->GetComponent<Probe>()->awakeCalls, 0);
    EXPECT_TRUE(issues.Issues().empty());
}

TEST_F(SceneTest, AMissingSceneIsReportedAndTheLoadedSceneStays) {
    GameObject* here = GameObject::Create("Here");
    EXPECT_FALSE(SceneLoader::LoadScene("Scenes/Nowhere"));
    EXPECT_FALSE(SceneLoader::LoadScene("../Scenes/Room"));
    stage.host.Step();
    EXPECT_EQ(SceneLoader::ActiveSceneName(), "Test");
    EXPECT_TRUE(Platform::Ref<GameObject>(here));
    ASSERT_EQ(issues.Issues().size(), 2u);
    EXPECT_NE(issues.Issues()[0].message.find("missing asset \"Scenes/Nowhere\""), std::string::npos);
    EXPECT_NE(issues.Issues()[1].message.find("leaves the resource folder"), std::string::npos);
}

TEST_F(SceneTest, AComponentMayChangeTheSceneFromItsOwnStep) {
    Changer* changer = GameObject::Create("Door")->AddComponent<Changer>();
    changer->target = "Scenes/Room";
    Platform::Ref<Changer> alive(changer);
    stage.host.Step();
    EXPECT_FALSE(alive);
    EXPECT_EQ(SceneLoader::ActiveSceneName(), "Scenes/Room");
}

// A story tree of the old scene must not take another step after the systems were put to rest
// for the change: the replaced scene is out of play at once, and destroyed at the end of the frame.
TEST_F(SceneTest, TheReplacedSceneTakesNoFurtherStepInTheFrameOfTheChange) {
    int updates = 0;
    int disables = 0;
    Ticker* ticker = GameObject::Create("Old")->AddComponent<Ticker>();
    ticker->updates = &updates;
    ticker->disables = &disables;
    const Platform::Ref<Ticker> alive(ticker);
    stage.host.Step();
    ASSERT_EQ(updates, 1);

    ASSERT_TRUE(SceneLoader::LoadScene("Scenes/Room"));
    EXPECT_EQ(disables, 1) << "out of play at once";
    stage.host.Step();
    EXPECT_EQ(updates, 1) << "no step in the frame of the change";
    EXPECT_FALSE(alive) << "destroyed at the end of that frame";
    EXPECT_EQ(disables, 1);
    EXPECT_NE(Runtime().ActiveScene()->FindRoot("Room"), nullptr);
}

// The parse runs on another thread; a host on a manual clock waits for it, so that a seeded run
// loads in the same frames on a fast machine and a slow one.
TEST_F(SceneTest, OnAHeadlessHostABackgroundLoadIsReadInTheFrameItStarts) {
    for (int i = 0; i < 20; ++i) {
        auto operation = SceneLoader::LoadSceneAsync("Scenes/Room");
        operation->allowSceneActivation = false;
        stage.host.Step();
        ASSERT_FLOAT_EQ(operation->Progress(), 0.9f) << "load " << i;
        operation->allowSceneActivation = true;
        stage.host.Step();
        ASSERT_TRUE(operation->IsDone());
    }
}

TEST_F(SceneTest, ABackgroundLoadWaitsAtNineTenthsUntilActivationIsAllowed) {
    auto operation = SceneLoader::LoadSceneAsync("Scenes/Room");
    operation->allowSceneActivation = false;
    EXPECT_TRUE(Testkit::RunUntil(stage.host, [&] { return operation->Progress() >= 0.9f; }));
    stage.host.Frames(5);
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(SceneLoader::ActiveSceneName(), "Test");

    operation->allowSceneActivation = true;
    stage.host.Step();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FALSE(operation->Failed());
    EXPECT_FLOAT_EQ(operation->Progress(), 1);
    EXPECT_EQ(SceneLoader::ActiveSceneName(), "Scenes/Room");

    auto missing = SceneLoader::LoadSceneAsync("Scenes/Nowhere");
    EXPECT_TRUE(missing->IsDone());
    EXPECT_TRUE(missing->Failed());
}

} // namespace
