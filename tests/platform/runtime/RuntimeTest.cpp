#include "platform/host/HeadlessHost.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;

namespace {

// Writes each lifecycle step it receives into a shared journal.
class Journal : public Component {
public:
    explicit Journal(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}

protected:
    void Awake() override { log_->push_back(tag_ + ".Awake"); }
    void OnEnable() override { log_->push_back(tag_ + ".OnEnable"); }
    void OnDisable() override { log_->push_back(tag_ + ".OnDisable"); }
    void Start() override { log_->push_back(tag_ + ".Start"); }
    void Update() override { log_->push_back(tag_ + ".Update"); }
    void OnDestroy() override { log_->push_back(tag_ + ".OnDestroy"); }

private:
    std::vector<std::string>* log_;
    std::string tag_;
};

class RuntimeTest : public ::testing::Test {
protected:
    RuntimeTest() { host.GetRuntime().CreateScene("Main"); }
    // The journal outlives the host, whose shutdown still writes OnDisable and OnDestroy.
    std::vector<std::string> log;
    HeadlessHost host;
};

TEST_F(RuntimeTest, AwakeOfInactiveChildWaitsForFirstActivation) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    child->SetActive(false);
    child->AddComponent<Journal>(&log, "child");
    EXPECT_TRUE(log.empty());

    host.Step();
    EXPECT_TRUE(log.empty());

    child->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    host.Step();
    EXPECT_EQ(log.back(), "child.Update");
    EXPECT_EQ(log[2], "child.Start");
}

TEST_F(RuntimeTest, EnableAndDisableComeInPairsAcrossHierarchyChanges) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    auto* journal = child->AddComponent<Journal>(&log, "c");
    log.clear();

    parent->SetActive(false);
    parent->SetActive(false);
    journal->SetEnabled(false); // disabled while inactive: no call
    parent->SetActive(true);
    journal->SetEnabled(true);
    child->SetActive(false);
    parent->SetActive(false);
    child->SetActive(true); // still inactive through the parent

    EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable", "c.OnEnable", "c.OnDisable"}));
}

TEST_F(RuntimeTest, DestroyIsCarriedOutAtTheEndOfTheFrame) {
    GameObject* object = GameObject::Create("Doomed");
    object->AddComponent<Journal>(&log, "d");
    GameObject::Create("Child", object)->AddComponent<Journal>(&log, "k");
    Ref<GameObject> ref(object);
    host.Step();
    log.clear();

    Object::Destroy(object);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(object->IsDestroyRequested());
    host.Step();

    EXPECT_FALSE(ref);
    EXPECT_EQ(log, (std::vector<std::string>{"d.Update", "k.Update", "d.OnDisable", "k.OnDisable",
                                             "k.OnDestroy", "d.OnDestroy"}));
    EXPECT_EQ(host.GetRuntime().ActiveScene()->RootCount(), 0u);
}

// The frame end comes after the late updates and before destroys are carried out.
TEST_F(RuntimeTest, TheFrameEndEventSeesObjectsDestroyedInTheFrame) {
    GameObject* object = GameObject::Create("Doomed");
    Ref<GameObject> ref(object);
    std::vector<bool> aliveAtFrameEnd;
    host.GetRuntime().onFrameEnd.Add(this, nullptr, [&] { aliveAtFrameEnd.push_back(bool(ref)); });
    Object::Destroy(object);
    host.Step();
    host.Step();
    EXPECT_EQ(aliveAtFrameEnd, (std::vector<bool>{true, false}));
}

// An entry names the file, from the project's root, and the line of the call that wrote it.
TEST_F(RuntimeTest, LogEntriesCarryTheirSourcePlace) {
    LogCapture capture;
    const int line = __LINE__ + 1;
    Log::Warning("from the test");
    GameObject::Create("Root")->SetSiblingIndex(3);
    const std::vector<LogEntry> entries = capture.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].file, "tests/platform/runtime/RuntimeTest.cpp");
    EXPECT_EQ(entries[0].line, line);
    EXPECT_EQ(entries[1].file, "src/platform/runtime/GameObject.cpp");
    EXPECT_GT(entries[1].line, 0);
}

// Misuse of the tree is an error in the log and leaves every object where it was.
TEST_F(RuntimeTest, MisuseOfTheTreeIsLoggedAndChangesNothing) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root);
    GameObject* grandchild = GameObject::Create("Grandchild", child);
    auto detached = std::make_unique<GameObject>("Detached");
    struct Case {
        const char* what;
        std::function<void()> misuse;
        const char* logged;
    };
    const std::vector<Case> cases{
        {"into itself", [&] { root->SetParent(root); }, "which is itself or inside it"},
        {"into its own subtree", [&] { root->SetParent(grandchild); }, "which is itself or inside it"},
        {"a detached root", [&] { detached->SetParent(child); }, "no scene holds"},
        {"sibling index of a root", [&] { root->SetSiblingIndex(3); }, "has no siblings"},
        {"child out of range", [&] { EXPECT_EQ(root->Child(1), nullptr); }, "Child: index 1 is out of range"},
        {"component out of range", [&] { EXPECT_EQ(root->GetComponentAt(0), nullptr); }, "GetComponentAt"},
        {"scene root out of range", [&] { EXPECT_EQ(root->GetScene()->Root(5), nullptr); }, "Root: index 5"},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        c.misuse();
        EXPECT_TRUE(capture.Contains(c.logged, LogLevel::Error)) << c.what;
        EXPECT_EQ(grandchild->Path(), "Root/Child/Grandchild") << c.what;
        EXPECT_EQ(root->GetScene()->RootCount(), 1u) << c.what;
        EXPECT_EQ(detached->Parent(), nullptr) << c.what;
    }
}

TEST_F(RuntimeTest, ComponentLookUpReachesParentsAndInactiveChildren) {
    GameObject* root = GameObject::Create("Root");
    GameObject* middle = GameObject::Create("Middle", root);
    GameObject* leaf = GameObject::Create("Leaf", middle);
    auto* top = root->AddComponent<Journal>(&log, "top");
    auto* bottom = leaf->AddComponent<Journal>(&log, "bottom");
    middle->SetActive(false);

    EXPECT_EQ(leaf->GetComponentInParent<Journal>(IncludeInactive::Yes), bottom);
    EXPECT_EQ(middle->GetComponentInParent<Journal>(IncludeInactive::Yes), top);
    EXPECT_EQ(middle->GetComponentInChildren<Journal>(), nullptr);
    EXPECT_EQ(middle->GetComponentInChildren<Journal>(IncludeInactive::Yes), bottom);
    EXPECT_EQ(root->GetComponentsInChildren<Journal>(IncludeInactive::Yes).size(), 2u);
    EXPECT_EQ(host.GetRuntime().FindObjectsOfType<Journal>().size(), 1u);
    EXPECT_EQ(host.GetRuntime().FindObjectsOfType<Journal>(IncludeInactive::Yes).size(), 2u);
    EXPECT_EQ(root->Find("Middle/Leaf"), leaf);
    EXPECT_EQ(leaf->Path(), "Root/Middle/Leaf");
}

TEST_F(RuntimeTest, ADetachedTreeStaysDormantUntilItJoinsTheScene) {
    auto built = std::make_unique<GameObject>("Clone");
    built->AddComponent<Journal>(&log, "root");
    auto row = std::make_unique<GameObject>("Row");
    row->AddComponent<Journal>(&log, "row");
    built->AddChild(std::move(row));
    EXPECT_TRUE(log.empty());

    GameObject::Create("Screen")->AddChild(std::move(built));
    EXPECT_EQ(log, (std::vector<std::string>{"root.Awake", "root.OnEnable", "row.Awake", "row.OnEnable"}));
}

TEST_F(RuntimeTest, KeptObjectsSurviveAnUnloadOfTheirScene) {
    Runtime& runtime = host.GetRuntime();
    GameObject* kept = GameObject::Create("Kept");
    GameObject::DontDestroyOnLoad(kept);
    Ref<GameObject> gone(GameObject::Create("Gone"));
    Ref<GameObject> keptRef(kept);

    Scene* next = runtime.CreateScene("Next");
    runtime.UnloadScene(runtime.ActiveScene());
    runtime.SetActiveScene(next);

    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(gone);
    EXPECT_EQ(runtime.ActiveScene()->Name(), "Next");
}

TEST_F(RuntimeTest, FixedStepsFollowScaledTimeWithBoundedCatchUp) {
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* counter = GameObject::Create("Counter")->AddComponent<Counter>();
    host.Step(0.0); // Start runs first
    host.Frames(50, 0.02);
    EXPECT_EQ(counter->steps, 50);

    Time::SetTimeScale(0);
    host.Frames(10, 0.02);
    EXPECT_EQ(counter->steps, 50);

    Time::SetTimeScale(1);
    host.Step(10.0); // a stall counts as a third of a second
    EXPECT_EQ(counter->steps, 66);
    EXPECT_DOUBLE_EQ(Time::UnscaledDeltaTime(), 10.0);
}

} // namespace
