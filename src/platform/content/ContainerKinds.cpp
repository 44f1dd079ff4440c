// The kinds that hold other values: lists, string-keyed maps and records.

#include "platform/content/ContentReader.h"
#include "platform/content/FieldKind.h"
#include "platform/content/FieldWriter.h"
#include "platform/content/StoredValue.h"

#include <vector>

namespace Platform {
namespace {

using Content::CanonicalJson;
using Content::FieldWriter;
using Content::Json;
using Content::StoredValue;
using Content::ValueRead;

class ListKind final : public FieldKind {
public:
    void Read(const ValueRead& in, const FieldType& type, void* field) const override {
        if (!in.value.is_array())
            return in.Wrong("a list");
        const FieldType& element = *type.element();
        type.resize(field, in.value.size());
        for (std::size_t i = 0; i < in.value.size(); ++i)
            in.reader.ReadValue(element, type.at(field, i), in.value[i], Content::PointerTo(in.pointer, i),
                                in.owner);
    }
    CanonicalJson Write(FieldWriter& out, const FieldType& type, void* field) const override {
        CanonicalJson list = CanonicalJson::Array();
        for (std::size_t i = 0; i < type.size(field); ++i)
            list.Append(out.Full(*type.element(), type.at(field, i), std::to_string(i)));
        return list;
    }
    CanonicalJson WriteOver(FieldWriter& out, const FieldType& type, void* actual,
                            void* fresh) const override {
        // A reader resizes the list it fills, keeping the elements it had.
        const std::size_t count = type.size(actual);
        type.resize(fresh, count);
        CanonicalJson list = CanonicalJson::Array();
        for (std::size_t i = 0; i < count; ++i)
            list.Append(out.Over(*type.element(), type.at(actual, i), type.at(fresh, i), std::to_string(i)));
        return list;
    }
    void Store(StoredValue& out, const FieldType& type, void* field) const override {
        out.json = Json::array();
        for (std::size_t i = 0; i < type.size(field); ++i)
            out.json.push_back(out.Of(*type.element(), type.at(field, i)));
    }
    void Copy(const FieldType& type, void* to, const void* from, const ReferenceMap& map) const override {
        const FieldType& element = *type.element();
        const std::size_t count = type.size(from);
        type.resize(to, count);
        for (std::size_t i = 0; i < count; ++i)
            element.kind->Copy(element, type.at(to, i), type.at(const_cast<void*>(from), i), map);
    }
    void ForEachPart(const FieldType& type, void* field, const PartCall& each) const override {
        for (std::size_t i = 0; i < type.size(field); ++i)
            each(std::to_string(i), *type.element(), type.at(field, i));
    }
};

class MapKind final : public FieldKind {
public:
    void Read(const ValueRead& in, const FieldType& type, void* field) const override {
        if (!in.value.is_object())
            return in.Wrong("an object of named values");
        const FieldType& element = *type.element();
        type.clear(field);
        for (const auto& [key, item] : in.value.items())
            in.reader.ReadValue(element, type.entry(field, key), item, Content::PointerTo(in.pointer, key),
                                in.owner);
    }
    CanonicalJson Write(FieldWriter& out, const FieldType& type, void* field) const override {
        const FieldType& element = *type.element();
        CanonicalJson map = CanonicalJson::Object();
        for (const std::string& key : type.keys(field))
            map.Set(key, out.At(key, [&] {
                out.Key(key);
                return element.kind->Write(out, element, type.entry(field, key));
            }));
        return map;
    }
    CanonicalJson WriteOver(FieldWriter& out, const FieldType& type, void* actual,
                            void* fresh) const override {
        const FieldType& element = *type.element();
        type.clear(fresh);
        CanonicalJson map = CanonicalJson::Object();
        for (const std::string& key : type.keys(actual))
            map.Set(key, out.At(key, [&] {
                out.Key(key);
                return element.kind->WriteOver(out, element, type.entry(actual, key), type.entry(fresh, key));
            }));
        return map;
    }
    void Store(StoredValue& out, const FieldType& type, void* field) const override {
        out.json = Json::object();
        for (const std::string& key : type.keys(field))
            out.json[key] = out.Of(*type.element(), const_cast<void*>(type.value(field, key)));
    }
    void Copy(const FieldType& type, void* to, const void* from, const ReferenceMap& map) const override {
        const FieldType& element = *type.element();
        type.clear(to);
        for (const std::string& key : type.keys(from))
            element.kind->Copy(element, type.entry(to, key), type.entry(const_cast<void*>(from), key), map);
    }
    void ForEachPart(const FieldType& type, void* field, const PartCall& each) const override {
        for (const std::string& key : type.keys(field))
            each(key, *type.element(), type.entry(field, key));
    }
};

// Calls a function with each field a record lists.
class PartVisitor final : public FieldVisitor {
public:
    explicit PartVisitor(const PartCall& each) : each_(each) {}
    void Visit(std::string_view name, const FieldType& type, void* value) override {
        each_(name, type, value);
    }

private:
    const PartCall& each_;
};

class RecordKind final : public FieldKind {
public:
    void Read(const ValueRead& in, const FieldType& type, void* field) const override {
        if (!in.value.is_object())
            return in.Wrong("an object");
        in.reader.ReadFields(
            in.value, in.pointer, [&](FieldVisitor& v) { type.visitRecord(field, v); }, {}, in.owner);
    }
    CanonicalJson Write(FieldWriter& out, const FieldType& type, void* field) const override {
        CanonicalJson record = CanonicalJson::Object();
        ForEachPart(type, field, [&](std::string_view name, const FieldType& part, void* value) {
            record.Set(name, out.Full(part, value, name));
        });
        return record;
    }
    // Only the fields that differ.
    CanonicalJson WriteOver(FieldWriter& out, const FieldType& type, void* actual,
                            void* fresh) const override {
        CanonicalJson record = CanonicalJson::Object();
        out.Differences([&](FieldVisitor& v) { type.visitRecord(actual, v); },
                        [&](FieldVisitor& v) { type.visitRecord(fresh, v); }, record);
        return record;
    }
    std::optional<CanonicalJson> Difference(FieldWriter& out, const FieldType& type, void* actual,
                                            void* fresh) const override {
        CanonicalJson record = WriteOver(out, type, actual, fresh);
        if (record.Empty())
            return std::nullopt;
        return record;
    }
    void Store(StoredValue& out, const FieldType& type, void* field) const override {
        out.json = Json::object();
        ForEachPart(type, field, [&](std::string_view name, const FieldType& part, void* value) {
            out.json[std::string(name)] = out.Of(part, value, name);
        });
    }
    void Copy(const FieldType& type, void* to, const void* from, const ReferenceMap& map) const override {
        std::vector<std::pair<const FieldType*, void*>> sources, targets;
        ForEachPart(type, const_cast<void*>(from), [&](std::string_view, const FieldType& part, void* value) {
            sources.emplace_back(&part, value);
        });
        ForEachPart(type, to, [&](std::string_view, const FieldType& part, void* value) {
            targets.emplace_back(&part, value);
        });
        for (std::size_t i = 0; i < sources.size(); ++i)
            sources[i].first->kind->Copy(*sources[i].first, targets[i].second, sources[i].second, map);
    }
    void ForEachPart(const FieldType& type, void* field, const PartCall& each) const override {
        PartVisitor visitor(each);
        type.visitRecord(field, visitor);
    }
};

} // namespace

const FieldKind& FieldKinds::List() {
    static const ListKind kind;
    return kind;
}
const FieldKind& FieldKinds::Map() {
    static const MapKind kind;
    return kind;
}
const FieldKind& FieldKinds::Record() {
    static const RecordKind kind;
    return kind;
}

} // namespace Platform
