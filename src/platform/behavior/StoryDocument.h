#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::BehaviorTree {

// A problem of a story file at a line of it.
struct StoryIssue {
    int line = 0;
    std::string message;
};

// One node element: its kind, the form it was written in ("Action", "Control", … for
// `<Action ID="…">`; empty for `<Kind …>`), its attributes in file order and its children.
struct NodeSpec {
    std::string type;
    std::string form;
    int line = 0;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<NodeSpec> children;
};

// A blackboard entry that the tree nodes model declares as a port of a tree.
struct EntrySpec {
    std::string name;
    std::string type;
    std::optional<std::string> value;
    int line = 0;
};

// One `<BehaviorTree ID=…>` and the entries the model declares for it.
struct TreeSpec {
    std::string id;
    int line = 0;
    NodeSpec root;
    std::vector<EntrySpec> entries;
};

// A story file in the XML format of BehaviorTree.CPP 4, read but not yet built.
struct StoryDocument {
    // Nesting deeper than this is refused, so that building never runs out of stack.
    static constexpr int maximumDepth = 200;

    std::string mainTree;
    std::vector<TreeSpec> trees;

    const TreeSpec* Find(std::string_view id) const;

    // Reads a story file; what is malformed goes to `issues` and is left out.
    static StoryDocument Parse(std::string_view text, std::vector<StoryIssue>& issues);
};

} // namespace Platform::BehaviorTree
