#include "platform/content/RecordJson.h"

#include "platform/content/ContentReader.h"
#include "platform/content/FieldVisitor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Platform {
namespace {

using Content::Describe;
using Content::Json;
using Content::PointerTo;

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

bool ReadValue(const FieldType& type, void* field, const Json& value, const std::string& pointer,
               std::string_view name, std::string& error);

// Reads the members of one JSON object into the fields of a record; stops at the first error.
class RecordReader final : public FieldVisitor {
public:
    RecordReader(const Json& object, const std::string& pointer, std::string& error)
        : object_(object), pointer_(pointer), error_(error) {}

    void Visit(std::string_view name, const FieldType& type, void* value) override {
        if (!error_.empty())
            return;
        const auto member = object_.find(std::string(name));
        if (member == object_.end() || member->is_null())
            return;
        ReadValue(type, value, *member, PointerTo(pointer_, name), name, error_);
    }

private:
    const Json& object_;
    const std::string& pointer_;
    std::string& error_;
};

bool ReadValue(const FieldType& type, void* field, const Json& value, const std::string& pointer,
               std::string_view name, std::string& error) {
    auto wrong = [&](std::string_view expected) {
        error = (pointer.empty() ? "" : pointer + ": ") + "expected " + std::string(expected) + ", found " +
                Describe(value);
        return false;
    };
    switch (type.kind) {
    case FieldKind::Bool:
        if (!value.is_boolean())
            return wrong("true or false");
        *static_cast<bool*>(field) = value.get<bool>();
        return true;
    case FieldKind::Int: {
        constexpr std::int64_t low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
        if (!value.is_number_integer() ||
            (value.is_number_unsigned()
                 ? value.get<std::uint64_t>() > static_cast<std::uint64_t>(high)
                 : value.get<std::int64_t>() < low || value.get<std::int64_t>() > high))
            return wrong("a whole number from -2147483648 to 2147483647");
        *static_cast<int*>(field) = static_cast<int>(value.get<std::int64_t>());
        return true;
    }
    case FieldKind::Float: {
        const double number = value.is_number() ? value.get<double>() : 0.0;
        if (!value.is_number() || !std::isfinite(number) ||
            std::fabs(number) > std::numeric_limits<float>::max())
            return wrong("a number");
        *static_cast<float*>(field) = static_cast<float>(number);
        return true;
    }
    case FieldKind::String:
        if (!value.is_string())
            return wrong("a string");
        *static_cast<std::string*>(field) = value.get<std::string>();
        return true;
    case FieldKind::Enum: {
        const auto& names = type.enumNames;
        const auto member =
            value.is_string() ? std::find(names.begin(), names.end(), value.get<std::string>()) : names.end();
        if (member == names.end()) {
            std::string expected = "a member name (";
            for (std::size_t i = 0; i < names.size(); ++i)
                expected += (i ? ", \"" : "\"") + std::string(names[i]) + "\"";
            return wrong(expected + ")");
        }
        type.setEnum(field, static_cast<int>(member - names.begin()));
        return true;
    }
    case FieldKind::List: {
        if (!value.is_array())
            return wrong("a list");
        type.resize(field, value.size());
        for (std::size_t i = 0; i < value.size(); ++i)
            if (!ReadValue(*type.element(), type.at(field, i), value[i], PointerTo(pointer, i), name, error))
                return false;
        return true;
    }
    case FieldKind::Map: {
        if (!value.is_object())
            return wrong("an object of named values");
        type.clear(field);
        for (const auto& [key, item] : value.items())
            if (!ReadValue(*type.element(), type.entry(field, key), item, PointerTo(pointer, key), name,
                           error))
                return false;
        return true;
    }
    case FieldKind::Record: {
        if (!value.is_object())
            return wrong("an object");
        RecordReader reader(value, pointer, error);
        type.visitRecord(field, reader);
        return error.empty();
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

bool RecordJson::ReadRecord(std::string_view text, const FieldType& type, void* record, std::string& error) {
    const Json stored = Json::parse(text, nullptr, false);
    if (stored.is_discarded()) {
        error = "the text is not JSON";
        return false;
    }
    error.clear();
    return ReadValue(type, record, stored, "", "", error);
}

} // namespace Platform
