#include "platform/behavior/StoryDocument.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <set>

namespace Platform::BehaviorTree {
namespace {

bool IsExplicitForm(std::string_view name) {
    return name == "Action" || name == "Condition" || name == "Control" || name == "Decorator";
}

bool IsPort(std::string_view name) {
    return name == "input_port" || name == "output_port" || name == "inout_port";
}

bool IsText(const pugi::xml_node& node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

class Parser {
public:
    Parser(std::string_view text, std::vector<StoryIssue>& issues) : issues_(issues) {
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n')
                lineEnds_.push_back(i);
    }

    StoryDocument Read(std::string_view text) {
        StoryDocument document;
        pugi::xml_document xml;
        const pugi::xml_parse_result parsed =
            xml.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!parsed) {
            Report(parsed.offset, std::string("not well-formed XML: ") + parsed.description());
            return document;
        }
        const pugi::xml_node root = xml.document_element();
        if (!root) {
            Report(0, "the file holds no element; a story file is <root BTCPP_format=\"4\"> with its trees");
            return document;
        }
        if (std::strcmp(root.name(), "root") != 0) {
            Report(root, "the file's element is <" + std::string(root.name()) +
                             ">; a story file is <root BTCPP_format=\"4\"> with its trees");
            return document;
        }
        const pugi::xml_attribute format = root.attribute("BTCPP_format");
        if (!format)
            Report(root, "<root> needs BTCPP_format=\"4\"");
        else if (std::strcmp(format.value(), "4") != 0)
            Report(root, "BTCPP_format \"" + std::string(format.value()) +
                             "\" is not read; story files are in format 4");
        document.mainTree = root.attribute("main_tree_to_execute").value();
        std::vector<pugi::xml_node> models;
        bool anyTree = false;
        for (const pugi::xml_node& child : root.children()) {
            const std::string_view name = child.name();
            if (IsText(child))
                Report(child, "text outside the trees is not part of a story file");
            else if (child.type() != pugi::node_element)
                continue;
            else if (name == "BehaviorTree") {
                anyTree = true;
                ReadTree(child, document);
            } else if (name == "TreeNodesModel")
                models.push_back(child);
            else
                Report(child, "unknown element <" + std::string(name) +
                                  ">; a story file holds <BehaviorTree> and <TreeNodesModel>");
        }
        for (const pugi::xml_node& model : models)
            ReadModel(model, document);
        if (!anyTree) {
            Report(root, "the file has no <BehaviorTree>");
        } else if (document.trees.empty()) {
            return document;
        } else if (document.mainTree.empty()) {
            if (document.trees.size() == 1)
                document.mainTree = document.trees.front().id;
            else
                Report(root, "main_tree_to_execute is needed: the file has " +
                                 std::to_string(document.trees.size()) + " trees");
        } else if (!document.Find(document.mainTree)) {
            Report(root,
                   "main_tree_to_execute names \"" + document.mainTree + "\", which the file does not have");
        }
        return document;
    }

private:
    int LineOf(std::ptrdiff_t offset) const {
        const auto before =
            std::lower_bound(lineEnds_.begin(), lineEnds_.end(), static_cast<std::size_t>(offset));
        return static_cast<int>(before - lineEnds_.begin()) + 1;
    }
    int LineOf(const pugi::xml_node& node) const {
        return LineOf(std::max<std::ptrdiff_t>(0, node.offset_debug()));
    }

    void Report(std::ptrdiff_t offset, std::string message) {
        issues_.push_back({LineOf(offset), std::move(message)});
    }
    void Report(const pugi::xml_node& node, std::string message) {
        issues_.push_back({LineOf(node), std::move(message)});
    }

    void ReadTree(const pugi::xml_node& element, StoryDocument& document) {
        TreeSpec tree;
        tree.id = element.attribute("ID").value();
        tree.line = LineOf(element);
        if (tree.id.empty()) {
            Report(element, "<BehaviorTree> needs an ID");
            return;
        }
        if (document.Find(tree.id)) {
            Report(element, "a second tree with ID \"" + tree.id + "\"");
            return;
        }
        std::vector<pugi::xml_node> roots;
        for (const pugi::xml_node& child : element.children()) {
            if (child.type() == pugi::node_element)
                roots.push_back(child);
            else if (IsText(child))
                Report(child, "text inside <BehaviorTree> is not part of a story file");
        }
        if (roots.size() != 1) {
            Report(element, "tree \"" + tree.id + "\" needs exactly one root node, found " +
                                std::to_string(roots.size()));
            return;
        }
        tree.root = ReadNode(roots.front(), 1);
        document.trees.push_back(std::move(tree));
    }

    NodeSpec ReadNode(const pugi::xml_node& element, int depth) {
        NodeSpec node;
        node.line = LineOf(element);
        node.type = element.name();
        if (depth > StoryDocument::maximumDepth) {
            Report(element,
                   "nodes are nested deeper than " + std::to_string(StoryDocument::maximumDepth) + " levels");
            return node;
        }
        if (IsExplicitForm(node.type)) {
            node.form = node.type;
            node.type = element.attribute("ID").value();
            if (node.type.empty())
                Report(element, "<" + node.form + "> needs the ID of a node kind");
        }
        std::set<std::string_view> seen;
        for (const pugi::xml_attribute& attribute : element.attributes()) {
            const std::string_view name = attribute.name();
            if (!node.form.empty() && name == "ID")
                continue;
            if (!seen.insert(name).second) {
                Report(element, "attribute " + std::string(name) + " is given twice");
                continue;
            }
            node.attributes.emplace_back(std::string(name), attribute.value());
        }
        for (const pugi::xml_node& child : element.children()) {
            if (child.type() == pugi::node_element)
                node.children.push_back(ReadNode(child, depth + 1));
            else if (IsText(child))
                Report(child,
                       "text inside <" + std::string(element.name()) + "> is not part of a story file");
        }
        return node;
    }

    // Only the ports of trees are read: they declare blackboard entries. The game's nodes are
    // described by the registry, whatever a file's model says of them.
    void ReadModel(const pugi::xml_node& model, StoryDocument& document) {
        for (const pugi::xml_node& kind : model.children("SubTree")) {
            const std::string id = kind.attribute("ID").value();
            auto tree = std::find_if(document.trees.begin(), document.trees.end(),
                                     [&](const TreeSpec& t) { return t.id == id; });
            if (tree == document.trees.end()) {
                Report(kind, "the model describes SubTree \"" + id + "\", which the file does not have");
                continue;
            }
            for (const pugi::xml_node& port : kind.children()) {
                if (port.type() != pugi::node_element || !IsPort(port.name()))
                    continue;
                EntrySpec entry;
                entry.name = port.attribute("name").value();
                entry.type = port.attribute("type").value();
                entry.line = LineOf(port);
                if (const pugi::xml_attribute value = port.attribute("default"))
                    entry.value = value.value();
                if (entry.name.empty()) {
                    Report(port, "a port of SubTree \"" + id + "\" needs a name");
                    continue;
                }
                if (std::any_of(tree->entries.begin(), tree->entries.end(),
                                [&](const EntrySpec& e) { return e.name == entry.name; })) {
                    Report(port, "SubTree \"" + id + "\" declares port \"" + entry.name + "\" twice");
                    continue;
                }
                tree->entries.push_back(std::move(entry));
            }
        }
    }

    std::vector<StoryIssue>& issues_;
    std::vector<std::size_t> lineEnds_;
};

} // namespace

const TreeSpec* StoryDocument::Find(std::string_view id) const {
    for (const TreeSpec& tree : trees)
        if (tree.id == id)
            return &tree;
    return nullptr;
}

StoryDocument StoryDocument::Parse(std::string_view text, std::vector<StoryIssue>& issues) {
    Parser parser(text, issues);
    return parser.Read(text);
}

} // namespace Platform::BehaviorTree
