#include "StoryTestNodes.h"

#include "platform/behavior/BehaviorTreeOwner.h"
#include "platform/content/Resources.h"
#include "platform/host/HeadlessHost.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"

#include <gtest/gtest.h>

#include <limits>

using namespace StoryTest;
using Platform::BehaviorTree::BehaviorTreeOwner;
using Platform::BehaviorTree::Status;

namespace {

class BehaviorTreeOwnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterNodes();
        Journal().clear();
        HookAction() = nullptr;
        Platform::Resources::SetRoot(KESTREL_FIXTURES_DIR "/story");
        Platform::Runtime& runtime = host.GetRuntime();
        runtime.SetActiveScene(runtime.CreateScene("Story"));
    }
    void TearDown() override {
        HookAction() = nullptr;
        Platform::Resources::SetRoot("content");
    }

    // An owner of the tree of `body`, on a new object of the scene.
    BehaviorTreeOwner* OwnerOf(const std::string& body) {
        auto asset = BT::BehaviorTreeAsset::Read(StoryText(body), "Story/Test.xml");
        EXPECT_TRUE(asset);
        auto* owner = Platform::GameObject::Create("Owner")->AddComponent<BehaviorTreeOwner>();
        owner->tree = asset;
        return owner;
    }

    Platform::HeadlessHost host;
};

TEST_F(BehaviorTreeOwnerTest, ATemplateRunsItsStoryEachFrameAtTimeScaleZero) {
    Platform::GameObject* runner = Platform::Resources::Instantiate("Owners/Runner");
    ASSERT_NE(runner, nullptr);
    auto* owner = runner->GetComponent<BehaviorTreeOwner>();
    ASSERT_NE(owner, nullptr);
    ASSERT_NE(owner->tree, nullptr);
    EXPECT_EQ(owner->tree->AssetPath(), "Story/Opening");
    Platform::Time::SetTimeScale(0);
    host.Step();
    EXPECT_EQ(TakeJournal(), "open+ open");
    host.Step();
    EXPECT_EQ(TakeJournal(), "open open.S");
    // The subtree's Sleep reads its msec from the main tree's "pause" entry: 1000.
    host.Advance(0.9);
    EXPECT_EQ(TakeJournal(), "");
    host.Advance(0.2);
    EXPECT_TRUE(TakeJournal().starts_with("done+ done"));
    EXPECT_EQ(owner->TreeStatus(), Status::Running);
}

TEST_F(BehaviorTreeOwnerTest, DisablingAbortsTheTreeAndEnablingStartsItOver) {
    BehaviorTreeOwner* owner = OwnerOf(R"(<Sequence><Step id="a"/><Step id="b" results="R"/></Sequence>)");
    host.Step();
    EXPECT_EQ(TakeJournal(), "a+ a a.S b+ b");
    owner->gameObject()->SetActive(false);
    EXPECT_EQ(TakeJournal(), "b.X");
    EXPECT_EQ(owner->TreeStatus(), Status::Idle);
    host.Step();
    EXPECT_EQ(TakeJournal(), "");
    owner->gameObject()->SetActive(true);
    host.Step();
    EXPECT_EQ(TakeJournal(), "a+ a a.S b+ b");
    owner->SetEnabled(false);
    EXPECT_EQ(TakeJournal(), "b.X");
}

// A window host sleeps while the running nodes wait for a moment: the tree says the soonest one,
// and a node that cannot say needs every frame.
TEST_F(BehaviorTreeOwnerTest, ATreeWaitingForTimeNeedsNoFramesUntilItsWakeTime) {
    Platform::Runtime& runtime = host.GetRuntime();
    OwnerOf(R"(<Parallel><Sleep msec="500"/><Timeout msec="300"><Sleep msec="800"/></Timeout>)"
            R"(<Delay delay_msec="200"><Step id="late"/></Delay></Parallel>)");
    host.Step();
    EXPECT_NEAR(runtime.SecondsUntilDue(), 0.2, 1e-9) << "the delay first";
    runtime.Rest(runtime.SecondsUntilDue());
    host.Step(0);
    EXPECT_EQ(TakeJournal(), "late+ late late.S");
    EXPECT_NEAR(runtime.SecondsUntilDue(), 0.1, 1e-9) << "then the timeout";
    runtime.Rest(runtime.SecondsUntilDue());
    host.Step(0);
    EXPECT_EQ(runtime.SecondsUntilDue(), std::numeric_limits<double>::infinity()) << "the tree failed";

    OwnerOf(R"(<Sequence><Sleep msec="100"/><Step id="busy" results="R"/></Sequence>)");
    host.Step();
    EXPECT_NEAR(runtime.SecondsUntilDue(), 0.1, 1e-9);
    host.Advance(0.2);
    EXPECT_EQ(runtime.SecondsUntilDue(), 0) << "a running node that cannot say";
}

TEST_F(BehaviorTreeOwnerTest, DestroyingTheOwnerAbortsItsRunningNodes) {
    BehaviorTreeOwner* owner =
        OwnerOf(R"(<Parallel><Step id="a" results="R"/><Step id="b" results="R"/></Parallel>)");
    host.Step();
    TakeJournal();
    Platform::Object::Destroy(owner->gameObject());
    host.Step();
    EXPECT_EQ(TakeJournal(), "a b a.X b.X");
}

TEST_F(BehaviorTreeOwnerTest, ANodeThatDisablesItsOwnerEndsTheTickFirst) {
    BehaviorTreeOwner* owner = OwnerOf(R"(<Sequence><Hook/><Step id="after"/></Sequence>)");
    HookAction() = [&] { owner->gameObject()->SetActive(false); };
    host.Step();
    EXPECT_EQ(TakeJournal(), "hook+ hook hook.X");
    EXPECT_EQ(owner->TreeStatus(), Status::Idle);
}

TEST_F(BehaviorTreeOwnerTest, AFinishedTreeStaysFinishedAndTickingCanBeTurnedOff) {
    BehaviorTreeOwner* finished = OwnerOf(R"(<Step id="once"/>)");
    BehaviorTreeOwner* paused = OwnerOf(R"(<Step id="p" results="R"/>)");
    paused->tickEnabled = false;
    host.Frames(3);
    EXPECT_EQ(TakeJournal(), "once+ once once.S");
    EXPECT_EQ(finished->TreeStatus(), Status::Success);
    paused->tickEnabled = true;
    host.Step();
    EXPECT_EQ(TakeJournal(), "p+ p");
}

TEST_F(BehaviorTreeOwnerTest, AnOwnerWithoutATreeSaysSo) {
    Platform::LogCapture log;
    auto* owner = Platform::GameObject::Create("Empty")->AddComponent<BehaviorTreeOwner>();
    host.Step();
    EXPECT_TRUE(log.Contains("has no tree", Platform::LogLevel::Warning));
    EXPECT_EQ(owner->LiveTree(), nullptr);
}

} // namespace
