#include "platform/content/RecordJson.h"

#include "platform/content/ContentReader.h"
#include "platform/content/FieldVisitor.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

#include <stdexcept>

namespace Platform {
namespace {

using Content::Json;

[[noreturn]] void Unsupported(std::string_view name) {
    throw std::logic_error("field \"" + std::string(name) +
                           "\" is of a kind that a plain record cannot store as JSON");
}

Json WriteValue(const FieldType& type, void* value, std::string_view name);

class RecordWriter final : public FieldVisitor {
public:
    Json object = Json::object();

    void Visit(std::string_view name, const FieldType& type, void* value) override {
        object[std::string(name)] = WriteValue(type, value, name);
    }
};

// `name` is the field the value belongs to, for the message about an unsupported kind.
Json WriteValue(const FieldType& type, void* value, std::string_view name) {
    switch (type.kind) {
    case FieldKind::Bool:
        return *static_cast<const bool*>(value);
    case FieldKind::Int:
        return *static_cast<const int*>(value);
    case FieldKind::Float:
        return *static_cast<const float*>(value);
    case FieldKind::String:
        return *static_cast<const std::string*>(value);
    case FieldKind::Vector2: {
        const auto& v = *static_cast<const Vector2*>(value);
        return Json::array({v.x, v.y});
    }
    case FieldKind::Color: {
        const auto& c = *static_cast<const Color*>(value);
        return Json::array({c.r, c.g, c.b, c.a});
    }
    case FieldKind::Enum: {
        const int member = type.getEnum(value);
        if (member < 0 || static_cast<std::size_t>(member) >= type.enumNames.size())
            throw std::logic_error("field \"" + std::string(name) + "\" holds an enum value without a name");
        return std::string(type.enumNames[static_cast<std::size_t>(member)]);
    }
    case FieldKind::List: {
        Json list = Json::array();
        for (std::size_t i = 0; i < type.size(value); ++i)
            list.push_back(WriteValue(*type.element(), type.at(value, i), name));
        return list;
    }
    case FieldKind::Map: {
        Json map = Json::object();
        for (const std::string& key : type.keys(value))
            map[key] = WriteValue(*type.element(), type.entry(value, key), name);
        return map;
    }
    case FieldKind::Record: {
        RecordWriter writer;
        type.visitRecord(value, writer);
        return std::move(writer.object);
    }
    default:
        Unsupported(name);
    }
}

} // namespace

std::string RecordJson::WriteRecord(const FieldType& type, const void* record) {
    // Writing only reads the fields; the field list is one for reading and writing.
    const Json stored = WriteValue(type, const_cast<void*>(record), "");
    return stored.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Result<> RecordJson::ReadRecord(std::string_view text, const FieldType& type, void* record) {
    const Json stored = Json::parse(text, nullptr, false);
    if (stored.is_discarded())
        return Failure{"the text is not JSON"};
    Content::IssueSink sink(Content::ReadPolicy::StopAtFirst);
    Content::ContentReader reader(sink, Content::ReadSource::StoredState);
    reader.ReadValue(type, record, stored, "", nullptr);
    if (sink.Count() == 0)
        return {};
    const ContentIssue& first = sink.Issues().front();
    return Failure{(first.where.empty() ? "" : first.where + ": ") + first.message};
}

} // namespace Platform
