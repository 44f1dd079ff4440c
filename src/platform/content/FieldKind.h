#pragma once

#include "platform/content/CanonicalJson.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class Object;
struct FieldType;

namespace Content {
class FieldWriter;
struct StoredValue;
struct ValueRead;
} // namespace Content

// Where the references of a copy lead: to the copy of an object that was copied with it, else to
// the object itself.
using ReferenceMap = std::function<Object*(Object*)>;

// One value inside another (a list's element, a map's value, a record's field) and its place: the
// index, the key or the field's name.
using PartCall = std::function<void(std::string_view place, const FieldType& type, void* part)>;

// How story files write a value type as an attribute, for the tree nodes model: the type's name
// there, the field's current value as text, and what the text means ("" for the value itself).
struct TextPort {
    std::string type;
    std::string value;
    std::string meaning;
};

// What every place that handles designer fields does with one kind of them: content files and
// stored state read and write it, the cloner copies it, story files set it from text. A kind is
// one object of a class derived from this, and FieldType points to it; FieldKindOf<T> names the
// kind of a value type, so that a new kind is one class and one specialisation.
class FieldKind {
public:
    virtual ~FieldKind() = default;

    // Reads the value of a content file or of stored state into the field; each problem goes to `in`.
    virtual void Read(const Content::ValueRead& in, const FieldType& type, void* field) const = 0;

    // Every part of the value as a content file writes it; `out` fails where text cannot carry it.
    virtual Content::CanonicalJson Write(Content::FieldWriter& out, const FieldType& type,
                                         void* field) const = 0;
    // What a content file needs so that a reader makes `fresh` hold what `actual` holds; `fresh`
    // ends so. The whole value by default.
    virtual Content::CanonicalJson WriteOver(Content::FieldWriter& out, const FieldType& type, void* actual,
                                             void* fresh) const;
    // The field as a file that lists only what differs from a fresh value writes it; nothing when
    // `actual` holds what `fresh` holds.
    virtual std::optional<Content::CanonicalJson> Difference(Content::FieldWriter& out, const FieldType& type,
                                                             void* actual, void* fresh) const;

    // Stored state as JSON. By default a kind cannot be stored (it needs a tree or the resource
    // folder), which is a programming error.
    virtual void Store(Content::StoredValue& out, const FieldType& type, void* field) const;

    // Copies `from` into `to`, references led by `map`; a plain assignment by default.
    virtual void Copy(const FieldType& type, void* to, const void* from, const ReferenceMap& map) const;

    // Calls `each` with the values inside the value; a single value has none.
    virtual void ForEachPart(const FieldType& type, void* field, const PartCall& each) const;

    // Reads the text of a story file's attribute into the field. The problem is a message about
    // `what` (`input "flag" of Probe`); empty when the text was read.
    virtual std::string ReadText(const FieldType& type, void* field, std::string_view text,
                                 std::string_view what) const;
    // The field's port in the tree nodes model; nothing for kinds that story files cannot set.
    virtual std::optional<TextPort> Port(const FieldType& type, const void* field) const;
};

} // namespace Platform
