#include "platform/behavior/TreeBuilder.h"

#include "platform/behavior/NodeRegistry.h"
#include "platform/behavior/Shared.h"
#include "platform/behavior/SharedOutput.h"
#include "platform/behavior/decorators/SubTreeNode.h"
#include "platform/content/FieldKind.h"

#include <algorithm>
#include <optional>

namespace Platform::BehaviorTree {
namespace {

constexpr std::string_view subTreeName = "SubTree";

std::string Quote(std::string_view text) {
    std::string quoted(1, '"');
    quoted.append(text).push_back('"');
    return quoted;
}

const std::string* AttributeOf(const NodeSpec& written, std::string_view name) {
    for (const auto& [key, value] : written.attributes)
        if (key == name)
            return &value;
    return nullptr;
}

// The entry a value names when it is "{key}" ("{=}": the entry of the input's own name).
std::optional<std::string> BoundKey(std::string_view value, std::string_view input) {
    if (value.size() < 2 || value.front() != '{' || value.back() != '}')
        return std::nullopt;
    const std::string_view key = value.substr(1, value.size() - 2);
    return std::string(key == "=" ? input : key);
}

std::optional<EntryType> ParseEntryType(std::string_view name) {
    if (name.empty())
        return EntryType::Untyped;
    if (name == "std::string" || name == "string")
        return EntryType::String;
    if (name == "bool")
        return EntryType::Bool;
    if (name == "float" || name == "double" || name == "int")
        return EntryType::Float;
    return std::nullopt;
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

std::string CategoryNoun(NodeCategory category) {
    switch (category) {
    case NodeCategory::Action:
        return "an action";
    case NodeCategory::Control:
        return "a control node";
    case NodeCategory::Decorator:
        return "a decorator";
    }
    return "a node";
}

bool FitsForm(std::string_view form, NodeCategory category) {
    if (form.empty())
        return true;
    if (form == "Action" || form == "Condition")
        return category == NodeCategory::Action;
    return form == CategoryName(category);
}

} // namespace

std::unique_ptr<Tree> TreeBuilder::Build() {
    const TreeSpec* main = document_.Find(document_.mainTree);
    if (!main)
        return nullptr;
    const std::size_t issuesBefore = issues_.size();
    tree_.reset(new Tree);
    Scope scope{tree_->blackboards_.front().get(), nullptr};
    std::unique_ptr<Node> root = BuildTree(*main, scope, {});
    for (const Use& use : uses_) {
        if (!provided_.contains(use.entry))
            Report(use.node->Line(),
                   "missing blackboard entry " + Quote(use.entry->Name()) + " for input " + Quote(use.name) +
                       " of " + std::string(use.node->TypeName()) +
                       ": no SetBlackboard, subtree port or declared port gives it a value");
        else if (!use.input->CanRead(*use.entry))
            Report(use.node->Line(), "mistyped input " + Quote(use.name) + " of " +
                                         std::string(use.node->TypeName()) + ": entry " +
                                         Quote(use.entry->Name()) + " holds no " +
                                         std::string(use.input->TypeName()));
    }
    for (const Node* node : setups_)
        if (std::string problem = node->SetupProblem(); !problem.empty())
            Report(node->Line(), std::string(node->TypeName()) + ": " + problem);
    if (!root || issues_.size() != issuesBefore)
        return nullptr;
    tree_->root_ = std::move(root);
    return std::move(tree_);
}

std::unique_ptr<Node> TreeBuilder::BuildTree(const TreeSpec& tree, const Scope& scope,
                                             const std::set<std::string>& remapped) {
    Declare(tree, scope, remapped);
    building_.push_back(tree.id);
    std::unique_ptr<Node> root = BuildNode(tree.root, scope);
    building_.pop_back();
    return root;
}

void TreeBuilder::Declare(const TreeSpec& tree, const Scope& scope, const std::set<std::string>& remapped) {
    for (const EntrySpec& declared : tree.entries) {
        const std::optional<EntryType> type = ParseEntryType(declared.type);
        if (!type) {
            Report(declared.line, "port " + Quote(declared.name) + " of tree " + Quote(tree.id) +
                                      " has type " + Quote(declared.type) +
                                      "; entries hold std::string, bool or float");
            continue;
        }
        std::shared_ptr<BlackboardEntry> entry = Share(declared.name, scope);
        if (!entry->Declare(*type)) {
            const std::string held =
                entry->Type() == EntryType::Untyped
                    ? "the value " + Quote(entry->Read<std::string>().value_or(""))
                    : "the " + std::string(EntryTypeName(entry->Type())) + " entry it shares";
            Report(declared.line, "port " + Quote(declared.name) + " of tree " + Quote(tree.id) +
                                      " is declared " + std::string(EntryTypeName(*type)) + ", which " +
                                      held + " is not");
            continue;
        }
        const bool given = remapped.contains(declared.name) || provided_.contains(entry.get());
        if (declared.value && !given) {
            if (BoundKey(*declared.value, declared.name))
                Report(declared.line, "the default of port " + Quote(declared.name) +
                                          " names an entry; a default is a value (remap the port on the "
                                          "SubTree element to share an entry)");
            else if (!entry->Assign(*declared.value))
                Report(declared.line, "the default " + Quote(*declared.value) + " of port " +
                                          Quote(declared.name) + " is not a " +
                                          std::string(EntryTypeName(entry->Type())));
        }
        provided_.insert(entry.get());
    }
}

std::shared_ptr<BlackboardEntry> TreeBuilder::Share(std::string_view key, const Scope& scope) {
    if (key.starts_with('@'))
        return tree_->blackboards_.front()->Share(key.substr(1));
    if (!scope.board->Find(key) && scope.autoremap)
        scope.board->Link(std::string(key), Share(key, *scope.autoremap));
    return scope.board->Share(key);
}

bool TreeBuilder::Count(int line) {
    if (++nodes_ <= maximumNodes)
        return true;
    if (nodes_ == maximumNodes + 1)
        Report(line, "the tree grows past " + std::to_string(maximumNodes) +
                         " nodes with its subtrees; use fewer copies of subtrees");
    return false;
}

std::unique_ptr<Node> TreeBuilder::Discard(std::unique_ptr<Node> node) {
    if (node)
        discarded_.push_back(std::move(node));
    return nullptr;
}

std::unique_ptr<Node> TreeBuilder::BuildNode(const NodeSpec& written, const Scope& scope) {
    if (written.type == subTreeName)
        return BuildSubTree(written, scope);
    if (!Count(written.line))
        return nullptr;
    const NodeType* type = NodeRegistry::Find(written.type);
    if (!type) {
        Report(written.line, "unknown node " + Quote(written.type));
        for (const NodeSpec& child : written.children)
            Discard(BuildNode(child, scope));
        return nullptr;
    }
    std::unique_ptr<Node> node = type->create();
    node->typeName_ = type->name;
    node->line_ = written.line;
    node->tree_ = tree_.get();
    bool ok = FitsForm(written.form, type->category);
    if (!ok)
        Report(written.line, written.type + " is " + CategoryNoun(type->category) + ", not written as <" +
                                 written.form + ">");
    ok = ReadInputs(*node, written, *type, scope) && ok;
    for (const NodeSpec& child : written.children) {
        std::unique_ptr<Node> built = BuildNode(child, scope);
        ok = ok && built;
        if (built)
            node->children_.push_back(std::move(built));
    }
    ok = CheckChildren(*node, written, *type) && ok;
    if (!ok)
        return Discard(std::move(node));
    setups_.push_back(node.get());
    return node;
}

bool TreeBuilder::CheckChildren(const Node& node, const NodeSpec& written, const NodeType& type) {
    const std::size_t count = written.children.size();
    const std::string name(node.TypeName());
    if (type.category == NodeCategory::Action && count != 0)
        Report(written.line, name + " is an action and takes no children");
    else if (type.category == NodeCategory::Decorator && count != 1)
        Report(written.line,
               name + " is a decorator and needs exactly one child, found " + std::to_string(count));
    else if (type.category == NodeCategory::Control && count == 0)
        Report(written.line, name + " is a control node and needs at least one child");
    else
        return true;
    return false;
}

// Reads the attributes of one node into the inputs its kind lists.
class TreeBuilder::InputReader final : public FieldVisitor {
public:
    InputReader(TreeBuilder& builder, Node& node, const NodeSpec& written, const NodeType& type,
                const Scope& scope)
        : builder_(builder), node_(node), spec_(written), type_(type), scope_(scope) {}

    std::vector<std::string> names;
    bool ok = true;

    void Visit(std::string_view name, const FieldType& type, void* field) override {
        names.emplace_back(name);
        const std::string* value = AttributeOf(spec_, name);
        if (SharedInput* input = SharedInput::From(type, field))
            return ReadShared(name, *input, value);
        if (SharedOutput* output = SharedOutput::From(type, field))
            return ReadOutput(name, *output, value);
        if (!value)
            return;
        if (std::optional<std::string> key = BoundKey(*value, name))
            return Fail("input " + Quote(name) + " of " + type_.name +
                        " is a plain value; it cannot read blackboard entry " + Quote(*key));
        if (std::string problem = type.kind->ReadText(type, field, *value, What(name)); !problem.empty())
            return Fail(problem);
        RunChecks(name, *value);
    }

private:
    // `input "name" of Kind`, for messages.
    std::string What(std::string_view name) const { return "input " + Quote(name) + " of " + type_.name; }

    void Fail(std::string message) {
        builder_.Report(spec_.line, std::move(message));
        ok = false;
    }

    void ReadShared(std::string_view name, SharedInput& input, const std::string* value) {
        if (!value) {
            if (input.IsRequired())
                Fail(type_.name + " needs input " + Quote(name));
            return;
        }
        if (std::optional<std::string> key = BoundKey(*value, name)) {
            if (key->empty() || *key == "@")
                return Fail("input " + Quote(name) + " of " + type_.name + " names an entry without a name");
            std::shared_ptr<BlackboardEntry> entry = builder_.Share(*key, scope_);
            input.Bind(entry.get());
            builder_.uses_.push_back({&input, entry.get(), &node_, std::string(name)});
            return;
        }
        if (std::string problem = input.ReadConstant(*value, What(name)); !problem.empty())
            return Fail(problem);
        RunChecks(name, *value);
    }

    void ReadOutput(std::string_view name, SharedOutput& output, const std::string* value) {
        if (!value)
            return Fail(type_.name + " needs input " + Quote(name) + ", the entry it writes");
        const std::string key = BoundKey(*value, name).value_or(*value);
        if (key.empty() || key == "@")
            return Fail("input " + Quote(name) + " of " + type_.name + " names an entry without a name");
        std::shared_ptr<BlackboardEntry> entry = builder_.Share(key, scope_);
        output.Bind(entry.get());
        builder_.provided_.insert(entry.get());
    }

    void RunChecks(std::string_view name, const std::string& value) {
        for (const auto& [input, check] : type_.inputChecks)
            if (input == name)
                if (std::string problem = check(value); !problem.empty())
                    Fail("input " + Quote(name) + " of " + type_.name + ": " + problem);
    }

    TreeBuilder& builder_;
    Node& node_;
    const NodeSpec& spec_;
    const NodeType& type_;
    const Scope& scope_;
};

bool TreeBuilder::ReadInputs(Node& node, const NodeSpec& written, const NodeType& type, const Scope& scope) {
    InputReader reader(*this, node, written, type, scope);
    node.Fields(reader);
    for (const auto& [name, value] : written.attributes) {
        if (name == "name" || std::find(reader.names.begin(), reader.names.end(), name) != reader.names.end())
            continue;
        reader.ok = false;
        Report(written.line, "unknown input " + Quote(name) + " of " + type.name +
                                 (reader.names.empty() ? "; it has no inputs"
                                                       : "; its inputs are " + JoinNames(reader.names)));
    }
    return reader.ok;
}

std::unique_ptr<Node> TreeBuilder::BuildSubTree(const NodeSpec& written, const Scope& scope) {
    if (!Count(written.line))
        return nullptr;
    bool ok = true;
    auto fail = [&](std::string message) {
        Report(written.line, std::move(message));
        ok = false;
    };
    if (!written.children.empty())
        fail("SubTree takes no children; its tree is named by ID");
    const std::string* id = AttributeOf(written, "ID");
    const TreeSpec* target = id ? document_.Find(*id) : nullptr;
    if (!id || id->empty())
        fail("SubTree needs the ID of a tree of the file");
    else if (!target)
        fail("unknown subtree " + Quote(*id));
    else if (std::find(building_.begin(), building_.end(), *id) != building_.end())
        fail("subtree " + Quote(*id) + " uses itself");
    bool autoremap = false;
    if (const std::string* flag = AttributeOf(written, "_autoremap")) {
        const FieldType& flagType = FieldTypeOf<bool>();
        if (std::string problem =
                flagType.kind->ReadText(flagType, &autoremap, *flag, "input \"_autoremap\" of SubTree");
            !problem.empty())
            fail(problem);
    }
    if (!ok)
        return nullptr;
    auto node = std::make_unique<SubTreeNode>();
    node->typeName_ = subTreeName;
    node->line_ = written.line;
    node->tree_ = tree_.get();
    tree_->blackboards_.push_back(std::make_unique<Blackboard>());
    Scope inner{tree_->blackboards_.back().get(), autoremap ? &scope : nullptr};
    std::set<std::string> remapped;
    for (const auto& [name, value] : written.attributes) {
        if (name == "ID" || name == "_autoremap" || name == "name")
            continue;
        remapped.insert(name);
        if (std::optional<std::string> key = BoundKey(value, name)) {
            if (key->empty() || *key == "@") {
                Report(written.line, "port " + Quote(name) + " of SubTree names an entry without a name");
                return nullptr;
            }
            inner.board->Link(name, Share(*key, scope));
        } else {
            BlackboardEntry& entry = inner.board->Entry(name);
            entry.Assign(value);
            provided_.insert(&entry);
        }
    }
    std::unique_ptr<Node> root = BuildTree(*target, inner, remapped);
    if (!root)
        return nullptr;
    node->children_.push_back(std::move(root));
    return node;
}

} // namespace Platform::BehaviorTree
