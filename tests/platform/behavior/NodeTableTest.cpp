// The built-in control nodes and decorators: for each tree of test steps, the root's answer and
// the steps' start, update and end calls at each tick.

#include "StoryTestNodes.h"

#include <gtest/gtest.h>

using namespace StoryTest;
using Platform::BehaviorTree::Status;

namespace {

struct Tick {
    double at;
    Status result;
    const char* journal;
};

struct Case {
    const char* name;
    const char* tree;
    std::vector<Tick> ticks;
};

constexpr Status R = Status::Running;
constexpr Status S = Status::Success;
constexpr Status F = Status::Failure;

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"a sequence moves on in the same tick",
         R"(<Sequence><Step id="a"/><Step id="b"/></Sequence>)",
         {{0, S, "a+ a a.S b+ b b.S"}}},
        {"a sequence resumes at its running child and starts over after a failure",
         R"(<Sequence><Step id="a" results="RS"/><Step id="b" results="FS"/></Sequence>)",
         {{0, R, "a+ a"}, {0, F, "a a.S b+ b b.F"}, {0, S, "a+ a a.S b+ b b.S"}}},
        {"a sequence with memory resumes at the child that failed",
         R"(<SequenceWithMemory><Step id="a"/><Step id="b" results="FS"/></SequenceWithMemory>)",
         {{0, F, "a+ a a.S b+ b b.F"}, {0, S, "b+ b b.S"}}},
        {"a reactive sequence ticks its earlier children again",
         R"(<ReactiveSequence><Step id="a"/><Step id="b" results="RRS"/></ReactiveSequence>)",
         {{0, R, "a+ a a.S b+ b"}, {0, R, "a+ a a.S b"}, {0, S, "a+ a a.S b b.S"}}},
        {"a reactive sequence aborts its running child when an earlier one fails",
         R"(<ReactiveSequence><Step id="a" results="SF"/><Step id="b" results="R"/></ReactiveSequence>)",
         {{0, R, "a+ a a.S b+ b"}, {0, F, "a+ a a.F b.X"}}},
        {"a reactive sequence aborts a later running child when an earlier one runs",
         R"(<ReactiveSequence><Step id="a" results="SR"/><Step id="b" results="R"/></ReactiveSequence>)",
         {{0, R, "a+ a a.S b+ b"}, {0, R, "a+ a b.X"}}},
        {"a fallback tries the next child after a failure",
         R"(<Fallback><Step id="a" results="F"/><Step id="b"/></Fallback>)",
         {{0, S, "a+ a a.F b+ b b.S"}}},
        {"a fallback stops at the first success",
         R"(<Fallback><Step id="a"/><Step id="b"/></Fallback>)",
         {{0, S, "a+ a a.S"}}},
        {"a fallback fails when every child fails",
         R"(<Fallback><Step id="a" results="F"/><Step id="b" results="F"/></Fallback>)",
         {{0, F, "a+ a a.F b+ b b.F"}}},
        {"a reactive fallback aborts its running child when an earlier one succeeds",
         R"(<ReactiveFallback><Step id="a" results="FS"/><Step id="b" results="R"/></ReactiveFallback>)",
         {{0, R, "a+ a a.F b+ b"}, {0, S, "a+ a a.S b.X"}}},
        {"a parallel waits for every child by default and leaves finished ones alone",
         R"(<Parallel><Step id="a"/><Step id="b" results="RS"/></Parallel>)",
         {{0, R, "a+ a a.S b+ b"}, {0, S, "b b.S"}}},
        {"a parallel fails at the first failure and aborts the rest",
         R"(<Parallel><Step id="a" results="R"/><Step id="b" results="F"/></Parallel>)",
         {{0, F, "a+ a b+ b b.F a.X"}}},
        {"a parallel succeeds at success_count and aborts the rest",
         R"(<Parallel success_count="1"><Step id="a" results="R"/><Step id="b" results="RS"/></Parallel>)",
         {{0, R, "a+ a b+ b"}, {0, S, "a b b.S a.X"}}},
        {"a parallel fails at failure_count",
         R"(<Parallel success_count="1" failure_count="2"><Step id="a" results="F"/><Step id="b" results="RF"/></Parallel>)",
         {{0, R, "a+ a a.F b+ b"}, {0, F, "b b.F"}}},
        {"a parallel fails once success can no longer be reached",
         R"(<Parallel failure_count="3"><Step id="a" results="F"/><Step id="b" results="R"/><Step id="c" results="R"/></Parallel>)",
         {{0, F, "a+ a a.F"}}},
        {"an inverter swaps success and failure",
         R"(<Sequence><Inverter><Step id="a" results="F"/></Inverter><Inverter><Step id="b"/></Inverter></Sequence>)",
         {{0, F, "a+ a a.F b+ b b.S"}}},
        {"an inverter runs while its child runs",
         R"(<Inverter><Step id="a" results="RF"/></Inverter>)",
         {{0, R, "a+ a"}, {0, S, "a a.F"}}},
        {"ForceSuccess and ForceFailure answer one result",
         R"(<Sequence><ForceSuccess><Step id="a" results="F"/></ForceSuccess><ForceFailure><Step id="b"/></ForceFailure></Sequence>)",
         {{0, F, "a+ a a.F b+ b b.S"}}},
        {"a repeat runs its child num_cycles times in one tick",
         R"(<Repeat num_cycles="3"><Step id="a"/></Repeat>)",
         {{0, S, "a+ a a.S a+ a a.S a+ a a.S"}}},
        {"a repeat fails when its child fails",
         R"(<Repeat num_cycles="3"><Step id="a" results="SF"/></Repeat>)",
         {{0, F, "a+ a a.S a+ a a.F"}}},
        {"a repeat goes on from a running child",
         R"(<Repeat num_cycles="2"><Step id="a" results="RSRS"/></Repeat>)",
         {{0, R, "a+ a"}, {0, R, "a a.S a+ a"}, {0, S, "a a.S"}}},
        {"an endless repeat of a child that finishes at once gives the frame back",
         R"(<Repeat num_cycles="-1"><AlwaysSuccess/></Repeat>)",
         {{0, R, ""}, {0, R, ""}}},
        {"a retry tries again after each failure",
         R"(<RetryUntilSuccessful num_attempts="3"><Step id="a" results="FFS"/></RetryUntilSuccessful>)",
         {{0, S, "a+ a a.F a+ a a.F a+ a a.S"}}},
        {"a retry fails after num_attempts failures",
         R"(<RetryUntilSuccessful num_attempts="2"><Step id="a" results="F"/></RetryUntilSuccessful>)",
         {{0, F, "a+ a a.F a+ a a.F"}}},
        {"a timeout aborts a child that runs too long",
         R"(<Timeout msec="100"><Step id="a" results="R"/></Timeout>)",
         {{0, R, "a+ a"}, {0.05, R, "a"}, {0.1, F, "a.X"}}},
        {"a timeout answers as a child that finishes in time",
         R"(<Timeout msec="100"><Step id="a" results="RS"/></Timeout>)",
         {{0, R, "a+ a"}, {0.05, S, "a a.S"}}},
        {"a delay waits before it ticks its child",
         R"(<Delay delay_msec="100"><Step id="a"/></Delay>)",
         {{0, R, ""}, {0.05, R, ""}, {0.1, S, "a+ a a.S"}}},
        {"a sleep runs for its time, then the sequence moves on",
         R"(<Sequence><Sleep msec="100"/><Step id="a"/></Sequence>)",
         {{0, R, ""}, {0.099, R, ""}, {0.1, S, "a+ a a.S"}}},
        {"AlwaysSuccess and AlwaysFailure answer at once",
         R"(<Sequence><AlwaysSuccess/><Fallback><AlwaysFailure/><Step id="a"/></Fallback></Sequence>)",
         {{0, S, "a+ a a.S"}}},
        {"the explicit form names the kind by ID",
         R"(<Control ID="Sequence"><Action ID="Step" id="a"/><Decorator ID="Inverter"><Action ID="AlwaysFailure"/></Decorator></Control>)",
         {{0, S, "a+ a a.S"}}},
    };
    return cases;
}

class NodeTableTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        RegisterNodes();
        Journal().clear();
    }
};

TEST_P(NodeTableTest, ChildResultsGiveTheParentsResultAndEndCalls) {
    const Case& c = GetParam();
    SCOPED_TRACE(c.name);
    std::vector<Platform::ContentIssue> issues;
    std::unique_ptr<BT::Tree> tree = Build(StoryText(c.tree), &issues);
    ASSERT_TRUE(tree) << (issues.empty() ? "" : issues.front().Text());
    for (std::size_t i = 0; i < c.ticks.size(); ++i) {
        const Tick& tick = c.ticks[i];
        EXPECT_EQ(tree->Tick(tick.at), tick.result) << "tick " << i;
        EXPECT_EQ(TakeJournal(), tick.journal) << "tick " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(BuiltInNodes, NodeTableTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return "case" + std::to_string(info.index);
                         });

class TreeRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterNodes();
        Journal().clear();
    }
};

TEST_F(TreeRunTest, AbortEndsEveryRunningNodeAndTheNextTickStartsOver) {
    auto tree = Build(StoryText(R"(<Sequence><Step id="a"/>
        <Parallel><Step id="b" results="R"/><Inverter><Step id="c" results="R"/></Inverter></Parallel>
        </Sequence>)"));
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->Tick(0), Status::Running);
    EXPECT_EQ(TakeJournal(), "a+ a a.S b+ b c+ c");
    tree->Abort();
    EXPECT_EQ(TakeJournal(), "b.X c.X");
    EXPECT_EQ(tree->LastStatus(), Status::Idle);
    tree->Abort();
    EXPECT_EQ(TakeJournal(), "");
    EXPECT_EQ(tree->Tick(1), Status::Running);
    EXPECT_EQ(TakeJournal(), "a+ a a.S b+ b c+ c");
}

TEST_F(TreeRunTest, AFinishedTreeStartsOverAtTheNextTick) {
    auto tree = Build(StoryText(R"(<Sequence><Step id="a"/><Step id="b"/></Sequence>)"));
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->Tick(0), Status::Success);
    TakeJournal();
    EXPECT_EQ(tree->Tick(0), Status::Success);
    EXPECT_EQ(TakeJournal(), "a+ a a.S b+ b b.S");
}

TEST_F(TreeRunTest, NestedLoopsShareOneAllowanceOfRestartsPerTick) {
    // Without a shared allowance these loops would restart their leaf 10^9 times in one tick.
    auto tree =
        Build(StoryText(R"(<Repeat num_cycles="1000"><Repeat num_cycles="1000"><Repeat num_cycles="1000">
        <Step id="a"/></Repeat></Repeat></Repeat>)"));
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->Tick(0), Status::Running);
    const std::size_t runs = Journal().size() / 3;
    EXPECT_LE(runs, static_cast<std::size_t>(BT::Tree::loopCyclesPerTick) + 3);
    EXPECT_GE(runs, static_cast<std::size_t>(BT::Tree::loopCyclesPerTick));
}

} // namespace
