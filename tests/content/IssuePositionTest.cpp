#include "platform/content/IssuePosition.h"

#include <gtest/gtest.h>

#include <string>

using Platform::IssuePosition;
using Platform::TextPosition;

namespace {

// A pointer names the member's key or the element; what the text leaves out is found at the
// nearest part it holds. Columns count characters, so Chinese counts one each.
TEST(IssuePositionTest, APointerIsFoundAtItsKeyOrElementOrItsNearestWrittenParent) {
    const std::string json =
        "{\n"
        "  \"name\": \"面板\",\n"
        "  \"components\": [{ \"type\": \"Image\" }, { \"type\": \"门\", \"a/b\": [1, [2, 3]] }],\n"
        "  \"children\": [\n"
        "    { \"name\": \"门\\\"锁\", \"active\": false }\n"
        "  ]\n"
        "}\n";
    const struct Case {
        const char* pointer;
        TextPosition at;
    } cases[] = {
        {"", {1, 1}},
        {"/name", {2, 3}},
        {"/components/0", {3, 18}},
        {"/components/1/type", {3, 41}},
        {"/components/1/a~1b/1/0", {3, 66}},
        {"/children/0/active", {5, 23}},
        {"/children/0/components/2/itemPrefab", {5, 5}},
        {"/components/7", {3, 3}},
        {"/missing", {1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IssuePosition::OfPointer(json, c.pointer), c.at) << c.pointer;
}

TEST(IssuePositionTest, BrokenTextAndStoryLinesStillGiveAPlace) {
    EXPECT_EQ(IssuePosition::OfPointer("{\"a\": [1, 2", "/a/5"), (TextPosition{1, 2}));
    EXPECT_EQ(IssuePosition::OfPointer("{\"a\" 1}", "/a"), (TextPosition{1, 1}));
    const Platform::ContentIssue story{"Story/Main.xml", "line 12", "unknown node"};
    EXPECT_EQ(IssuePosition::Of(story, "."), (TextPosition{12, 1}));
    const Platform::ContentIssue syntax{"UI/A.json", "line 3, column 7", "expected a value"};
    EXPECT_EQ(IssuePosition::Of(syntax, "."), (TextPosition{3, 7}));
    EXPECT_EQ(IssuePosition::EditorText(syntax, "content/UI/A.json", {3, 7}),
              "content/UI/A.json:3:7: error: expected a value");
    const Platform::ContentIssue pointed{"UI/A.json", "/name", "a\x1b name", Platform::IssueLevel::Warning};
    EXPECT_EQ(IssuePosition::EditorText(pointed, "UI/A.json", {2, 3}),
              "UI/A.json:2:3: warning: a\\x1b name (/name)");
}

} // namespace
