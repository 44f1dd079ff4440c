#include "StoryTestNodes.h"

#include "platform/behavior/Blackboard.h"
#include "platform/runtime/Log.h"

#include <gtest/gtest.h>

using namespace StoryTest;
using Platform::BehaviorTree::Status;

namespace {

class BlackboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterNodes();
        Journal().clear();
    }
};

TEST_F(BlackboardTest, BoundInputsReadTheEntryEachTimeTheyAreUsed) {
    auto tree = Build(StoryText(R"(<Probe text="{name}" number="{speed}" flag="{open}"/>)",
                                R"(<SubTree ID="T">
                                     <input_port name="name" type="std::string" default="门"/>
                                     <input_port name="speed" type="float" default="1.5"/>
                                     <input_port name="open" type="bool"/>
                                   </SubTree>)"));
    ASSERT_TRUE(tree);
    BT::Blackboard& board = tree->GetBlackboard();
    ASSERT_TRUE(board.Set("open", true));
    tree->Tick(0);
    EXPECT_EQ(TakeJournal(), "p=门/1.5/true");
    ASSERT_TRUE(board.Set("speed", 2.0f));
    ASSERT_TRUE(board.Set("name", "窗"));
    ASSERT_TRUE(board.Set("open", "false"));
    tree->Tick(0);
    EXPECT_EQ(TakeJournal(), "p=窗/2/false");
}

TEST_F(BlackboardTest, EntriesKeepTheirKind) {
    BT::Blackboard board;
    EXPECT_TRUE(board.Set("speed", 1.0f));
    EXPECT_TRUE(board.Set("speed", "2.5"));
    EXPECT_EQ(board.Get<float>("speed"), 2.5f);
    EXPECT_FALSE(board.Set("speed", true));
    EXPECT_FALSE(board.Set("speed", "fast"));
    EXPECT_EQ(board.Get<float>("speed"), 2.5f);
    EXPECT_EQ(board.Get<std::string>("speed"), "2.5");
    EXPECT_EQ(board.Get<bool>("speed"), std::nullopt);
    EXPECT_TRUE(board.Set("count", 3.0f));
    EXPECT_EQ(board.Get<int>("count"), 3);
    EXPECT_TRUE(board.Set("count", 3.5f));
    EXPECT_EQ(board.Get<int>("count"), std::nullopt);
    // Text stays text until something reads it as a kind.
    EXPECT_TRUE(board.Set("answer", "42"));
    EXPECT_EQ(board.Get<int>("answer"), 42);
    EXPECT_EQ(board.Get<bool>("answer"), std::nullopt);
    EXPECT_EQ(board.Get<float>("missing"), std::nullopt);
}

TEST_F(BlackboardTest, AnEntryThatCannotBeReadLeavesTheInputItsOwnValueAndIsLoggedOnce) {
    auto tree = Build(StoryText(R"(<Sequence><SetBlackboard output_key="speed" value="fast"/>
                                   <Probe number="{speed}"/></Sequence>)"));
    ASSERT_TRUE(tree);
    Platform::LogCapture log;
    tree->Tick(0);
    tree->Tick(0);
    EXPECT_EQ(TakeJournal(), "p=/0/false p=/0/false");
    int warnings = 0;
    for (const Platform::LogEntry& entry : log.Entries())
        warnings += entry.message.find("\"speed\" holds no float") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(BlackboardTest, SetBlackboardWritesTextAndCopiesEntries) {
    auto tree = Build(StoryText(R"(<Sequence>
                                     <SetBlackboard output_key="speed" value="0.5"/>
                                     <SetBlackboard output_key="{copy}" value="{speed}"/>
                                     <Probe text="{copy}" number="{speed}"/>
                                   </Sequence>)",
                                R"(<SubTree ID="T"><input_port name="speed" type="float"/></SubTree>)"));
    ASSERT_TRUE(tree);
    tree->Tick(0);
    EXPECT_EQ(TakeJournal(), "p=0.5/0.5/false");
    EXPECT_EQ(tree->GetBlackboard().Find("speed")->Type(), BT::EntryType::Float);
    EXPECT_EQ(tree->GetBlackboard().Get<float>("copy"), 0.5f);
}

TEST_F(BlackboardTest, SetBlackboardFailsWhenTheValueDoesNotFitTheEntry) {
    auto tree =
        Build(StoryText(R"(<Sequence><SetBlackboard output_key="open" value="{word}"/><Probe/></Sequence>)",
                        R"(<SubTree ID="T"><input_port name="open" type="bool"/>
                                     <input_port name="word" type="std::string" default="maybe"/></SubTree>)"));
    ASSERT_TRUE(tree);
    Platform::LogCapture log;
    EXPECT_EQ(tree->Tick(0), Status::Failure);
    EXPECT_TRUE(log.Contains("does not fit entry \"open\"", Platform::LogLevel::Warning));
}

TEST_F(BlackboardTest, SubtreesHaveTheirOwnBlackboardAndSharePortsByRemapping) {
    const std::string text = R"(<root BTCPP_format="4" main_tree_to_execute="Main">
  <BehaviorTree ID="Main">
    <Sequence>
      <SetBlackboard output_key="goal" value="3"/>
      <SubTree ID="Move" target="{goal}" result="{outcome}" label="literal"/>
      <Probe id="main" text="{outcome}" number="{goal}"/>
    </Sequence>
  </BehaviorTree>
  <BehaviorTree ID="Move">
    <Sequence>
      <SetBlackboard output_key="result" value="{target}"/>
      <SetBlackboard output_key="inner" value="hidden"/>
      <Probe id="move" text="{label}" number="{target}"/>
    </Sequence>
  </BehaviorTree>
</root>)";
    auto tree = Build(text);
    ASSERT_TRUE(tree);
    tree->Tick(0);
    EXPECT_EQ(TakeJournal(), "move=literal/3/false");
    EXPECT_EQ(tree->GetBlackboard().Get<std::string>("outcome"), "3");
    EXPECT_EQ(tree->GetBlackboard().Find("inner"), nullptr);
    EXPECT_EQ(tree->GetBlackboard().Find("target"), nullptr);
}

TEST_F(BlackboardTest, AutoremapSharesEveryEntryOfTheSameNameAndAtNamesTheMainTree) {
    const std::string text = R"(<root BTCPP_format="4" main_tree_to_execute="Main">
  <BehaviorTree ID="Main">
    <Sequence>
      <SubTree ID="Inner" _autoremap="true"/>
      <SubTree ID="Closed"/>
      <Probe id="main" text="{shared}" number="{top}"/>
    </Sequence>
  </BehaviorTree>
  <BehaviorTree ID="Inner">
    <SetBlackboard output_key="shared" value="out"/>
  </BehaviorTree>
  <BehaviorTree ID="Closed">
    <Sequence>
      <SetBlackboard output_key="shared" value="kept inside"/>
      <SetBlackboard output_key="{@top}" value="7"/>
    </Sequence>
  </BehaviorTree>
</root>)";
    auto tree = Build(text);
    ASSERT_TRUE(tree);
    tree->Tick(0);
    EXPECT_EQ(TakeJournal(), "main=out/7/false");
}

TEST_F(BlackboardTest, EachLiveTreeHasItsOwnBlackboard) {
    std::shared_ptr<BT::BehaviorTreeAsset> asset = BT::BehaviorTreeAsset::Read(
        StoryText(R"(<SetBlackboard output_key="seen" value="yes"/>)"), "Story/Test.xml");
    ASSERT_TRUE(asset);
    auto first = asset->Instantiate();
    auto second = asset->Instantiate();
    first->Tick(0);
    EXPECT_EQ(first->GetBlackboard().Get<std::string>("seen"), "yes");
    EXPECT_EQ(second->GetBlackboard().Get<std::string>("seen"), std::nullopt);
}

} // namespace
