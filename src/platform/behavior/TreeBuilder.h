#pragma once

#include "platform/behavior/StoryDocument.h"
#include "platform/behavior/Tree.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::BehaviorTree {

class BlackboardEntry;
class SharedInput;
struct NodeType;

// Builds the live tree of a story document's main tree, checking every node against the node
// registry: kinds, inputs and their values, children, subtrees and blackboard entries.
class TreeBuilder {
public:
    // Subtrees are copied for each use; a file that grows past this is refused.
    static constexpr int maximumNodes = 10000;

    TreeBuilder(const StoryDocument& document, std::vector<StoryIssue>& issues)
        : document_(document), issues_(issues) {}

    // The tree, or nullptr when the document has a problem (each one is added to the issues).
    std::unique_ptr<Tree> Build();

private:
    // The blackboard that a tree or subtree use reads, and the scope that an autoremapping
    // subtree shares its unmapped entries with.
    struct Scope {
        Blackboard* board = nullptr;
        const Scope* autoremap = nullptr;
    };
    // An input that reads a blackboard entry, checked once the whole tree is built.
    struct Use {
        const SharedInput* input;
        const BlackboardEntry* entry;
        const Node* node;
        std::string name;
    };

    std::unique_ptr<Node> BuildTree(const TreeSpec& tree, const Scope& scope,
                                    const std::set<std::string>& remapped);
    std::unique_ptr<Node> BuildNode(const NodeSpec& written, const Scope& scope);
    std::unique_ptr<Node> BuildSubTree(const NodeSpec& written, const Scope& scope);
    // Applies the entries a tree's model declares, except where a subtree use remaps them.
    void Declare(const TreeSpec& tree, const Scope& scope, const std::set<std::string>& remapped);
    class InputReader;

    // Reads the attributes of a node into its inputs; false when one of them has a problem.
    bool ReadInputs(Node& node, const NodeSpec& written, const NodeType& type, const Scope& scope);
    bool CheckChildren(const Node& node, const NodeSpec& written, const NodeType& type);
    // The entry a key ("name" or "@name" for the main tree's) names in a scope.
    std::shared_ptr<BlackboardEntry> Share(std::string_view key, const Scope& scope);
    // Counts a node; false once the tree has grown too large.
    bool Count(int line);
    std::unique_ptr<Node> Discard(std::unique_ptr<Node> node);
    void Report(int line, std::string message) { issues_.push_back({line, std::move(message)}); }

    const StoryDocument& document_;
    std::vector<StoryIssue>& issues_;
    std::unique_ptr<Tree> tree_;
    // The trees being built, outermost first, so that a tree that uses itself is caught.
    std::vector<std::string> building_;
    // Entries that something gives a value: a declaration, a subtree port, an output.
    std::set<const BlackboardEntry*> provided_;
    std::vector<Use> uses_;
    // Nodes whose inputs read well, for SetupProblem once every entry is declared.
    std::vector<const Node*> setups_;
    // Nodes left out of the tree for a problem, kept until the end as uses and setups point into them.
    std::vector<std::unique_ptr<Node>> discarded_;
    int nodes_ = 0;
};

} // namespace Platform::BehaviorTree
