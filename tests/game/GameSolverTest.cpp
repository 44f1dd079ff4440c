/*
 * Runs the puzzle solver on copies of the game's real content, with or without a fixture's files
 * laid over them, and checks what it reports and the way out it returns. Solve prepares each run:
 * it copies the content, builds the model and searches it, handing one findings list to both
 * stages. The tests then compare steps, countdown and script for the unaltered content, and the
 * level, file and position of findings for the altered ones.
 */
#include "game/solve/GameSolver.h"
#include "game/GameContent.h"
#include "game/solve/GameModel.h"
#include "platform/content/ContentIssues.h"
#include "platform/content/IssuePosition.h"
#include "platform/runtime/Runtime.h"
#include "testkit/FixturePath.h"
#include "testkit/ResourceRoot.h"
#include "testkit/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using Kestrel::Solve::GameModel;
using Kestrel::Solve::GameSolver;
using Kestrel::Solve::Solution;
using Platform::ContentIssue;
using Platform::IssueLevel;

namespace {

// The game's content with the files of a fixture folder under tests/fixtures/solve laid over it,
// searched as `kestrel-tool solve` does.
struct Solved {
    Solution solution;
    std::vector<ContentIssue> findings;
};

Solved Solve(const std::string& fixture) {
    namespace fs = std::filesystem;
    const TemporaryFolder folder;
    fs::copy(Testkit::ContentPath(), folder.Path(), fs::copy_options::recursive);
    // The fixture's files replace ones the first copy already put there, so overwrite_existing is
    // needed: without it fs::copy throws on the first file that both folders hold.
    if (!fixture.empty())
        fs::copy(Testkit::FixturePath("solve/" + fixture), folder.Path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    Kestrel::RegisterGameContent();
    const Testkit::ResourceRoot root{folder.Path()};
    const Platform::Runtime runtime;
    Solved solved;
    const GameModel model = GameModel::Build(solved.findings);
    // The model is a local of this function, so the solution handed back must stay usable after
    // the model is gone.
    solved.solution = GameSolver(model).Solve(solved.findings);
    return solved;
}

// Level and file must be equal, but the message need only contain the text, so a case can quote a
// part: the unreachable_victory text breaks off inside a parenthesis.
MATCHER_P3(IsFinding, level, file, says, "") {
    return arg.level == level && arg.file == file && arg.message.find(says) != std::string::npos;
}

TEST(GameSolverTest, TheShippedGameHasAWayOutThatNothingStandsIn) {
    const Solved solved = Solve("");
    EXPECT_THAT(solved.findings, testing::IsEmpty());
    // Fatal, because front() and back() below need at least one step.
    ASSERT_TRUE(solved.solution.found);
    EXPECT_EQ(solved.solution.steps.front().text, "点“开始游戏”，看完开场。读完剧情“醒来”（6 句）。");
    EXPECT_THAT(solved.solution.steps.back().text, testing::StartsWith("在键盘上输入 7590。"));
    // The key starts the countdown, so the clues that need no key come first.
    EXPECT_GT(solved.solution.countdownSeconds, 0);
    EXPECT_LT(solved.solution.countdownSeconds, solved.solution.countdownLimit);
    // The line break in the expected text ends the object's name, so a drag to a longer name such
    // as 抽屉20 would not match.
    EXPECT_THAT(solved.solution.Script(), testing::HasSubstr("drag BagSlot_2 抽屉2\n"));
    // The page under the floor's board is seen only by the lamp's light.
    EXPECT_THAT(solved.solution.Script(), testing::HasSubstr("tap 卧室/台灯\n"));
}

// Each fixture holds one fault; the solver names it at its place, with its level.
TEST(GameSolverTest, EachFaultIsNamedAtItsPlace) {
    // An Error does not imply that no way out exists: with needed_twice the key is given 1 time
    // and needed 2 times, yet a solution is found, while missing_item has none. That fixture
    // stands here twice because it yields two findings.
    const struct Case {
        const char* fixture;
        IssueLevel level;
        const char* file;
        const char* says;
        bool wayOut;
    } cases[] = {
        {"unreachable_victory", IssueLevel::Error, "UI/Puzzle/UIFormPuzzlePasswordDoor.json",
         "the victory cannot be reached from the start menu: of the 2 states the game can be in, none opens "
         "the door "
         "(the game never starts",
         false},
        {"missing_item", IssueLevel::Error, "UI/Puzzle/UIFormPuzzleDesk.json",
         "the item \"钥匙\" is needed here, but no pickup and no story step gives it", false},
        {"needed_twice", IssueLevel::Error, "UI/Puzzle/UIFormPuzzleFloor.json",
         "the item \"钥匙\" is given 1 time but needed 2 times", true},
        {"flag_never_set", IssueLevel::Error, "Story/Main.xml",
         "the flag \"门闩拉开\" is read here, but no switch and no item sets it: what waits for it waits for "
         "ever",
         true},
        {"lost_for_good", IssueLevel::Error, "UI/Puzzle/UIFormPuzzleFloor.json",
         "the escape can be lost for good here (the bag fills up with what nothing takes out again: 发卡, "
         "手帕)",
         true},
        {"needed_twice", IssueLevel::Error, "UI/Puzzle/UIFormPuzzleFloor.json",
         "the escape can be lost for good here (\"钥匙\" is used up)", true},
        {"unreachable_object", IssueLevel::Warning, "UI/Puzzle/UIFormPuzzleFloor.json",
         "nothing leads to \"发卡\": no state of the game shows it", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const Solved solved = Solve(c.fixture);
        EXPECT_THAT(solved.findings, testing::Contains(IsFinding(c.level, c.file, c.says)));
        EXPECT_EQ(solved.solution.found, c.wayOut);
    }
}

// What editors read: the finding's line and column in the fixture's file, where "requiredItemId"
// of the box's use target is written.
TEST(GameSolverTest, AFindingPointsAtTheLineOfItsField) {
    const Solved solved = Solve("needed_twice");
    ASSERT_FALSE(solved.findings.empty());
    // Taking the first finding relies on their order: the count of the key's uses must come before
    // the finding that the escape can be lost, which the same fixture also yields.
    const ContentIssue& finding = solved.findings.front();
    const Platform::TextPosition at =
        Platform::IssuePosition::Of(finding, Testkit::FixturePath("solve/needed_twice"));
    // 24:49 is line and column in the fixture's file, so an edit above that field changes it. The
    // indexes in the path count from 0: the second child's fifth component.
    EXPECT_EQ(
        Platform::IssuePosition::EditorText(finding, "UIFormPuzzleFloor.json", at),
        "UIFormPuzzleFloor.json:24:49: error: the item \"钥匙\" is given 1 time but needed 2 times: 2 use "
        "targets use it up (/children/1/components/4/requiredItemId)");
}

} // namespace
