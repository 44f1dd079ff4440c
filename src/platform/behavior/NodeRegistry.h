#pragma once

#include "platform/behavior/ActionNode.h"
#include "platform/behavior/ControlNode.h"
#include "platform/behavior/DecoratorNode.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform::BehaviorTree {

// The node categories of the tree nodes model.
enum class NodeCategory { Action, Control, Decorator };

// "Action", "Control" or "Decorator".
std::string_view CategoryName(NodeCategory category);

// The problem with a constant value of an input (such as a record id that names no record), as a
// message; empty when there is none.
using InputCheck = std::function<std::string(std::string_view value)>;

// A node kind that story files can use: its name, its category, how to make one.
struct NodeType {
    std::string name;
    NodeCategory category = NodeCategory::Action;
    std::function<std::unique_ptr<Node>()> create;
    // One of the runtime's own nodes, which editors know without a model.
    bool builtIn = false;
    // Checks of the constant values of inputs, by input name, run when a tree is built.
    std::vector<std::pair<std::string, InputCheck>> inputChecks;
};

// The node kinds by name: the built-in nodes from the start, the game's as they register. A kind
// lists its inputs once in `Fields(FieldVisitor&)`; building, checking and the nodes model use that.
class NodeRegistry {
public:
    template <class T> static void Register(std::string name) {
        static_assert(std::is_default_constructible_v<T>, "a node kind can be made without arguments");
        NodeType type;
        type.name = std::move(name);
        if constexpr (std::is_base_of_v<ControlNode, T>)
            type.category = NodeCategory::Control;
        else if constexpr (std::is_base_of_v<DecoratorNode, T>)
            type.category = NodeCategory::Decorator;
        else
            static_assert(std::is_base_of_v<ActionNode, T>,
                          "a node derives from ActionNode, ControlNode or DecoratorNode");
        type.create = []() -> std::unique_ptr<Node> { return std::make_unique<T>(); };
        Add(std::move(type));
    }
    // Adds a kind, or replaces the one of the same name. Asserts that story files can set every
    // input it lists.
    static void Add(NodeType type);

    static const NodeType* Find(std::string_view name);
    // Every kind, in name order.
    static std::vector<const NodeType*> Types();
    // Checks the constant values that story files give `input` of the kind `node`.
    static void AddInputCheck(std::string_view node, std::string input, InputCheck check);
};

} // namespace Platform::BehaviorTree
