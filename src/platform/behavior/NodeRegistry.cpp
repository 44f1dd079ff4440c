#include "platform/behavior/NodeRegistry.h"

#include "platform/behavior/BuiltInNodes.h"
#include "platform/behavior/Shared.h"
#include "platform/behavior/SharedOutput.h"
#include "platform/content/FieldKind.h"

#include <algorithm>
#include <cassert>

namespace Platform::BehaviorTree {
namespace {

struct Registry {
    // Kinds keep their address, so that nodes can name theirs.
    std::vector<std::unique_ptr<NodeType>> types;

    Registry() {
        for (NodeType& type : BuiltInNodeTypes())
            types.push_back(std::make_unique<NodeType>(std::move(type)));
    }
};

Registry& State() {
    static Registry registry;
    return registry;
}

NodeType* FindType(std::string_view name) {
    for (auto& type : State().types)
        if (type->name == name)
            return type.get();
    return nullptr;
}

// Asserts that a story file can set every input a kind lists.
class InputKindCheck final : public FieldVisitor {
public:
    void Visit(std::string_view name, const FieldType& type, void* value) override {
        assert(name != "name" && name != "ID" && "\"name\" and \"ID\" are attributes of every node");
        const bool settable = SharedInput::From(type, value) || SharedOutput::From(type, value) ||
                              type.kind->Port(type, value).has_value();
        assert(settable && "a node input is a shared input or output, or of a kind that story files can set");
        (void)name;
        (void)settable;
    }
};

} // namespace

std::string_view CategoryName(NodeCategory category) {
    switch (category) {
    case NodeCategory::Action:
        return "Action";
    case NodeCategory::Control:
        return "Control";
    case NodeCategory::Decorator:
        return "Decorator";
    }
    return "Action";
}

void NodeRegistry::Add(NodeType type) {
    InputKindCheck check;
    type.create()->Fields(check);
    if (NodeType* existing = FindType(type.name))
        *existing = std::move(type);
    else
        State().types.push_back(std::make_unique<NodeType>(std::move(type)));
}

const NodeType* NodeRegistry::Find(std::string_view name) {
    return FindType(name);
}

std::vector<const NodeType*> NodeRegistry::Types() {
    std::vector<const NodeType*> types;
    for (const auto& type : State().types)
        types.push_back(type.get());
    std::sort(types.begin(), types.end(),
              [](const NodeType* a, const NodeType* b) { return a->name < b->name; });
    return types;
}

void NodeRegistry::AddInputCheck(std::string_view node, std::string input, InputCheck check) {
    NodeType* type = FindType(node);
    assert(type && "an input check belongs to a registered node kind");
    if (type)
        type->inputChecks.emplace_back(std::move(input), std::move(check));
}

} // namespace Platform::BehaviorTree
