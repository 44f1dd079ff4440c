#include "platform/behavior/NodesModel.h"

#include "platform/behavior/NodeRegistry.h"
#include "platform/behavior/Shared.h"
#include "platform/behavior/SharedOutput.h"
#include "platform/content/FieldKind.h"

#include <pugixml.hpp>

#include <sstream>

namespace Platform::BehaviorTree {
namespace {

constexpr const char* plainNote = "a plain value, not read from the blackboard";

class PortWriter final : public FieldVisitor {
public:
    explicit PortWriter(pugi::xml_node kind) : kind_(kind) {}

    void Visit(std::string_view name, const FieldType& type, void* field) override {
        if (SharedInput* input = SharedInput::From(type, field)) {
            pugi::xml_node port = Port("input_port", name, input->TypeName());
            if (!input->IsRequired())
                port.append_attribute("default") = input->ConstantText().c_str();
            return;
        }
        if (SharedOutput::From(type, field)) {
            Port("output_port", name, {}).text() = "the blackboard entry it writes";
            return;
        }
        if (std::optional<TextPort> text = type.kind->Port(type, field))
            Plain(name, text->type, text->value,
                  text->meaning.empty() ? plainNote : text->meaning + "; " + plainNote);
    }

private:
    pugi::xml_node Port(const char* element, std::string_view name, std::string_view type) {
        pugi::xml_node port = kind_.append_child(element);
        port.append_attribute("name") = std::string(name).c_str();
        if (!type.empty())
            port.append_attribute("type") = std::string(type).c_str();
        return port;
    }

    void Plain(std::string_view name, std::string_view type, const std::string& value,
               const std::string& note) {
        pugi::xml_node port = Port("input_port", name, type);
        if (!value.empty())
            port.append_attribute("default") = value.c_str();
        port.text() = note.c_str();
    }

    pugi::xml_node kind_;
};

} // namespace

std::string NodesModel::Write(BuiltIns builtIns) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("root");
    root.append_attribute("BTCPP_format") = "4";
    pugi::xml_node model = root.append_child("TreeNodesModel");
    for (const NodeType* type : NodeRegistry::Types()) {
        if (type->builtIn && builtIns == BuiltIns::Leave)
            continue;
        pugi::xml_node kind = model.append_child(std::string(CategoryName(type->category)).c_str());
        kind.append_attribute("ID") = type->name.c_str();
        PortWriter writer(kind);
        type->create()->Fields(writer);
    }
    std::ostringstream out;
    document.save(out, "    ");
    return out.str();
}

} // namespace Platform::BehaviorTree
