#include "content/ContentFixture.h"

#include "platform/content/ContentIssues.h"
#include "platform/content/TreePatch.h"
#include "testkit/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace ContentFixture;
using Platform::GameObject;
using Platform::Resources;

namespace {

// A copy of a template made from `before`, then brought up to `after`.
class TreePatchTest : public ::testing::Test {
protected:
    TreePatchTest() {
        Kestrel::RegisterGameContent();
        RegisterProbe();
        Resources::SetRoot(folder.Path());
    }
    ~TreePatchTest() override { Resources::SetRoot("content"); }

    GameObject* Copy(const std::string& before) {
        std::ofstream(folder.Path() / "T.json") << before;
        before_ = before;
        return Resources::Instantiate("T");
    }
    void Patch(const std::string& after) {
        Platform::TreePatch::ApplyToCopies(Resources::CopiesOf("T"), "T.json", before_, after, {});
        stage.host.Step();
    }

    TemporaryFolder folder;
    Platform::ContentIssueCollector issues;
    Stage stage;

private:
    std::string before_;
};

TEST_F(TreePatchTest, OnlyTheFieldsTheFileChangedAreAppliedAndOneLeftOutGoesBackToItsDefault) {
    GameObject* copy = Copy(R"({"name": "Root", "components": [
        {"type": "Probe", "title": "旧的", "count": 3, "speed": 2, "numbers": [1, 2]}]})");
    ASSERT_NE(copy, nullptr);
    auto* probe = copy->GetComponent<Probe>();
    probe->count = 7; // the game's own since the copy was made
    Patch(R"({"name": "Root", "components": [{"type": "Probe", "title": "新的", "count": 3}]})");
    ASSERT_EQ(copy->GetComponent<Probe>(), probe) << "the live component is kept";
    EXPECT_EQ(probe->title, "新的");
    EXPECT_EQ(probe->count, 7) << "the file left the count alone";
    EXPECT_EQ(probe->speed, 1) << "a field left out is a fresh component's";
    EXPECT_TRUE(probe->numbers.empty());
    EXPECT_EQ(probe->awakeCalls, 1) << "nothing is woken again";
    EXPECT_TRUE(issues.Issues().empty());
}

TEST_F(TreePatchTest, ChildrenAndComponentsComeAndGoWhileTheKeptOnesStayWithTheirState) {
    GameObject* copy = Copy(R"({"name": "Root", "children": [
        {"name": "Kept", "components": [{"type": "Probe", "title": "留下"}]},
        {"name": "Gone"}]})");
    ASSERT_NE(copy, nullptr);
    GameObject* kept = copy->Find("Kept");
    kept->SetActive(false); // hidden by the game
    Patch(R"({"name": "Root", "components": [{"type": "Probe", "door": {"ref": "New"}}], "children": [
        {"name": "Kept"},
        {"name": "New", "components": [{"type": "Probe", "title": "新来的"}]}]})");
    EXPECT_EQ(copy->Find("Kept"), kept);
    EXPECT_FALSE(kept->ActiveSelf()) << "the file did not change `active`";
    EXPECT_EQ(kept->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(copy->Find("Gone"), nullptr);
    GameObject* added = copy->Find("New");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->SiblingIndex(), 1);
    EXPECT_TRUE(added->ActiveInHierarchy());
    EXPECT_EQ(added->GetComponent<Probe>()->title, "新来的");
    ASSERT_NE(copy->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Probe>()->door.Get(), added) << "a reference to a new object leads to it";
    EXPECT_TRUE(issues.Issues().empty());
}

} // namespace
