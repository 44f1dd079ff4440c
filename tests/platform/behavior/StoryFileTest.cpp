#include "StoryTestNodes.h"

#include "platform/behavior/NodesModel.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace StoryTest;

namespace {

class StoryFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterNodes();
        Platform::Resources::SetRoot(KESTREL_FIXTURES_DIR "/story");
    }
    void TearDown() override { Platform::Resources::SetRoot("content"); }

    // The problems of a story file's text, as "line N: message".
    static std::vector<std::string> Problems(const std::string& text) {
        std::vector<Platform::ContentIssue> issues;
        EXPECT_FALSE(Build(text, &issues)) << text;
        std::vector<std::string> problems;
        for (const Platform::ContentIssue& issue : issues) {
            EXPECT_EQ(issue.file, "Story/Test.xml");
            problems.push_back(issue.where + ": " + issue.message);
        }
        return problems;
    }
};

struct ProblemCase {
    const char* tree; // the body of tree "T", whose first line is line 3 of the file
    const char* model;
    const char* problem;
};

TEST_F(StoryFileTest, ProblemsNameTheLineAndWhatIsWrong) {
    const ProblemCase cases[] = {
        {"<Dance/>", "", "line 3: unknown node \"Dance\""},
        {"<Sequence>\n<AlwaysSuccess/>\n<Sleep msec=\"1\" sec=\"2\"/>\n</Sequence>", "",
         "line 5: unknown input \"sec\" of Sleep; its inputs are msec"},
        {"<AlwaysSuccess speed=\"1\"/>", "",
         "line 3: unknown input \"speed\" of AlwaysSuccess; it has no inputs"},
        {"<Sleep msec=\"soon\"/>", "",
         "line 3: mistyped input \"msec\" of Sleep: expected a whole number, found \"soon\""},
        {"<Probe flag=\"yes\"/>", "",
         "line 3: mistyped input \"flag\" of Probe: expected true or false, found \"yes\""},
        {"<Inverter/>", "", "line 3: Inverter is a decorator and needs exactly one child, found 0"},
        {"<ForceSuccess>\n<AlwaysSuccess/>\n<AlwaysFailure/>\n</ForceSuccess>", "",
         "line 3: ForceSuccess is a decorator and needs exactly one child, found 2"},
        {"<Sequence/>", "", "line 3: Sequence is a control node and needs at least one child"},
        {"<AlwaysSuccess><AlwaysFailure/></AlwaysSuccess>", "",
         "line 3: AlwaysSuccess is an action and takes no children"},
        {"<Repeat><AlwaysSuccess/></Repeat>", "", "line 3: Repeat needs input \"num_cycles\""},
        {"<SetBlackboard value=\"1\"/>", "",
         "line 3: SetBlackboard needs input \"output_key\", the entry it writes"},
        {"<Sequence>\n<Probe text=\"{nobody}\"/>\n</Sequence>", "",
         "line 4: missing blackboard entry \"nobody\" for input \"text\" of Probe: no SetBlackboard, subtree "
         "port or "
         "declared port gives it a value"},
        {"<Probe number=\"{open}\"/>",
         "<SubTree ID=\"T\"><input_port name=\"open\" type=\"bool\"/></SubTree>",
         "line 3: mistyped input \"number\" of Probe: entry \"open\" holds no float"},
        {"<Probe id=\"{who}\"/>", "",
         "line 3: input \"id\" of Probe is a plain value; it cannot read blackboard entry \"who\""},
        {"<SubTree ID=\"Nowhere\"/>", "", "line 3: unknown subtree \"Nowhere\""},
        {"<SubTree ID=\"T\"/>", "", "line 3: subtree \"T\" uses itself"},
        {"<ReadNote note=\"Data/Note/Nobody\"/>", "",
         "line 3: unknown record for input \"note\" of ReadNote: missing asset \"Data/Note/Nobody\""},
        {"<ReadNote note=\"Owners/Runner\"/>", "",
         "line 3: unknown record for input \"note\" of ReadNote: \"Owners/Runner\" is a template, expected a "
         "Note"},
        {"<ReadNote noteId=\"Nobody\"/>", "",
         "line 3: input \"noteId\" of ReadNote: unknown record \"Nobody\": there is no Note "
         "Data/Note/Nobody"},
        {"<Parallel success_count=\"3\"><AlwaysSuccess/><AlwaysSuccess/></Parallel>", "",
         "line 3: Parallel: success_count 3 does not fit the 2 children"},
        {"<Repeat num_cycles=\"-2\"><AlwaysSuccess/></Repeat>", "",
         "line 3: Repeat: num_cycles -2 is not a count"},
        {"<Sleep msec=\"-5\"/>", "", "line 3: Sleep: msec -5 is negative"},
        {"<Decorator ID=\"Sleep\" msec=\"1\"/>", "",
         "line 3: Sleep is an action, not written as <Decorator>"},
        {"<Sequence>words<AlwaysSuccess/></Sequence>", "",
         "line 3: text inside <Sequence> is not part of a story file"},
        {"<Sleep msec=\"1\"/>", "<SubTree ID=\"Other\"/>",
         "line 6: the model describes SubTree \"Other\", which the file does not have"},
        {"<AlwaysSuccess/>", "<SubTree ID=\"T\"><input_port name=\"when\" type=\"Date\"/></SubTree>",
         "line 6: port \"when\" of tree \"T\" has type \"Date\"; entries hold std::string, bool or float"},
        {"<AlwaysSuccess/>",
         "<SubTree ID=\"T\"><input_port name=\"speed\" type=\"float\" default=\"fast\"/></SubTree>",
         "line 6: the default \"fast\" of port \"speed\" is not a float"},
        {"<Sequence>\n<AlwaysSuccess/>\n</Sequenc>", "", "line 5: not well-formed XML"},
    };
    for (const ProblemCase& c : cases) {
        const std::vector<std::string> problems = Problems(StoryText(c.tree, c.model));
        ASSERT_EQ(problems.size(), 1u) << c.tree << (problems.empty() ? "" : "\n" + problems.front());
        EXPECT_TRUE(problems.front().starts_with(c.problem))
            << problems.front() << "\nexpected: " << c.problem;
    }
}

TEST_F(StoryFileTest, TheFileItselfMustBeAStoryFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"<tree/>", "line 1: the file's element is <tree>"},
        {"<root>\n<BehaviorTree ID=\"T\"><AlwaysSuccess/></BehaviorTree>\n</root>",
         "line 1: <root> needs BTCPP_format=\"4\""},
        {"<root BTCPP_format=\"3\"><BehaviorTree ID=\"T\"><AlwaysSuccess/></BehaviorTree></root>",
         "line 1: BTCPP_format \"3\" is not read"},
        {"<root BTCPP_format=\"4\"/>", "line 1: the file has no <BehaviorTree>"},
        {"<root BTCPP_format=\"4\">\n<BehaviorTree><AlwaysSuccess/></BehaviorTree>\n</root>",
         "line 2: <BehaviorTree> needs an ID"},
        {"<root BTCPP_format=\"4\">\n<BehaviorTree ID=\"T\"/>\n</root>",
         "line 2: tree \"T\" needs exactly one root node, found 0"},
        {"<root BTCPP_format=\"4\">\n<BehaviorTree ID=\"A\"><AlwaysSuccess/></BehaviorTree>\n"
         "<BehaviorTree ID=\"B\"><AlwaysSuccess/></BehaviorTree>\n</root>",
         "line 1: main_tree_to_execute is needed: the file has 2 trees"},
        {"<root BTCPP_format=\"4\" main_tree_to_execute=\"B\">\n<BehaviorTree "
         "ID=\"A\"><AlwaysSuccess/></BehaviorTree>\n</root>",
         "line 1: main_tree_to_execute names \"B\", which the file does not have"},
        {"<root BTCPP_format=\"4\">\n<include path=\"other.xml\"/>\n<BehaviorTree "
         "ID=\"A\"><AlwaysSuccess/></BehaviorTree>\n</root>",
         "line 2: unknown element <include>"},
        {"", "line 1: not well-formed XML"},
    };
    for (const auto& [text, problem] : cases) {
        const std::vector<std::string> problems = Problems(text);
        ASSERT_EQ(problems.size(), 1u) << text << "\n" << (problems.empty() ? "" : problems.back());
        EXPECT_TRUE(problems.front().starts_with(problem)) << problems.front() << "\nexpected: " << problem;
    }
}

TEST_F(StoryFileTest, EveryProblemOfAFileIsReportedInLineOrder) {
    const std::vector<std::string> problems =
        Problems(StoryText("<Sequence>\n<Dance/>\n<Probe text=\"{ghost}\"/>\n<Sleep "
                           "msec=\"later\"/>\n<Inverter/>\n</Sequence>"));
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_TRUE(problems[0].starts_with("line 4: unknown node")) << problems[0];
    EXPECT_TRUE(problems[1].starts_with("line 5: missing blackboard entry \"ghost\"")) << problems[1];
    EXPECT_TRUE(problems[2].starts_with("line 6: mistyped input \"msec\"")) << problems[2];
    EXPECT_TRUE(problems[3].starts_with("line 7: Inverter is a decorator")) << problems[3];
}

TEST_F(StoryFileTest, AProblemInASubtreeIsReportedOnceForAllItsUses) {
    const std::vector<std::string> problems = Problems(R"(<root BTCPP_format="4" main_tree_to_execute="Main">
<BehaviorTree ID="Main"><Sequence><SubTree ID="Sub"/><SubTree ID="Sub"/></Sequence></BehaviorTree>
<BehaviorTree ID="Sub"><Probe text="{ghost}" flag="perhaps"/></BehaviorTree>
</root>)");
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_TRUE(problems[0].starts_with("line 3: mistyped input \"flag\"")) << problems[0];
    EXPECT_TRUE(problems[1].starts_with("line 3: missing blackboard entry \"ghost\"")) << problems[1];
}

TEST_F(StoryFileTest, SubtreesThatMultiplyPastTheLimitAreRefused) {
    // Each level uses the next twice: 2^15 leaves.
    std::string text = "<root BTCPP_format=\"4\" main_tree_to_execute=\"L0\">\n";
    for (int level = 0; level < 15; ++level)
        text += "<BehaviorTree ID=\"L" + std::to_string(level) + "\"><Sequence><SubTree ID=\"L" +
                std::to_string(level + 1) + "\"/><SubTree ID=\"L" + std::to_string(level + 1) +
                "\"/></Sequence></BehaviorTree>\n";
    text += "<BehaviorTree ID=\"L15\"><AlwaysSuccess/></BehaviorTree>\n</root>\n";
    const std::vector<std::string> problems = Problems(text);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems.front().find("grows past 10000 nodes"), std::string::npos) << problems.front();
}

TEST_F(StoryFileTest, ARecordThatExistsIsReadIntoTheInput) {
    std::vector<Platform::ContentIssue> issues;
    EXPECT_TRUE(Build(StoryText(R"(<ReadNote note="Data/Note/Hello" noteId="Hello"/>)"), &issues));
    EXPECT_TRUE(issues.empty()) << issues.front().Text();
}

TEST_F(StoryFileTest, TheContentCheckReadsEveryStoryFileWithFileAndLine) {
    Platform::ContentIssueCollector collector;
    Platform::ContentCheck::CheckFolder();
    std::vector<std::string> problems;
    for (const Platform::ContentIssue& issue : collector.Issues())
        problems.push_back(issue.Text());
    const std::vector<std::string> expected = {
        "Story/Broken.xml: line 4: unknown node \"Dance\"",
        "Story/Broken.xml: line 5: mistyped input \"msec\" of Sleep: expected a whole number, found \"soon\"",
        "Story/Broken.xml: line 6: Inverter is a decorator and needs exactly one child, found 0",
        "Story/Broken.xml: line 7: unknown record for input \"note\" of ReadNote: missing asset "
        "\"Data/Note/Nobody\"",
        "Story/Broken.xml: line 8: missing blackboard entry \"nothing\" for input \"value\" of "
        "SetBlackboard: no "
        "SetBlackboard, subtree port or declared port gives it a value",
        "Story/Loop.xml: /: the story file refers back to itself",
        "Story/Loop.xml: line 3: unknown record for input \"story\" of Chain: \"Story/Loop\" is broken",
    };
    ASSERT_EQ(problems.size(), expected.size()) << (problems.empty() ? "" : problems.back());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(problems[i].starts_with(expected[i])) << problems[i];
    EXPECT_TRUE(Platform::Resources::Load<BT::BehaviorTreeAsset>("Story/Opening"));
}

TEST_F(StoryFileTest, TheNodesModelDescribesTheGamesNodesForEditors) {
    const std::string model = BT::NodesModel::Write();
    EXPECT_NE(model.find("<root BTCPP_format=\"4\">"), std::string::npos) << model;
    EXPECT_NE(model.find("<Action ID=\"Probe\">"), std::string::npos) << model;
    EXPECT_NE(model.find("<input_port name=\"number\" type=\"float\" default=\"0\" />"), std::string::npos)
        << model;
    EXPECT_NE(
        model.find(
            "<input_port name=\"note\" type=\"std::string\">the resource path of a Note; a plain value"),
        std::string::npos)
        << model;
    EXPECT_EQ(model.find("\"Sequence\""), std::string::npos) << model;
    const std::string all = BT::NodesModel::Write(BT::NodesModel::BuiltIns::Include);
    EXPECT_NE(all.find("<Control ID=\"Parallel\">"), std::string::npos);
    EXPECT_NE(all.find("<input_port name=\"num_cycles\" type=\"int\" />"), std::string::npos);
    // A model written for the editor reads back as a story file's model.
    std::vector<Platform::ContentIssue> issues;
    const std::string withTree = std::string(all).insert(
        all.find("<TreeNodesModel>"), "<BehaviorTree ID=\"T\"><AlwaysSuccess/></BehaviorTree>");
    EXPECT_TRUE(Build(withTree, &issues)) << (issues.empty() ? "" : issues.front().Text());
}

} // namespace
