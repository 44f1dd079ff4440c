#include "platform/content/FieldKind.h"

#include "platform/content/FieldWriter.h"
#include "platform/content/StoredValue.h"

#include <stdexcept>

namespace Platform {

Content::CanonicalJson FieldKind::WriteOver(Content::FieldWriter& out, const FieldType& type, void* actual,
                                            void* fresh) const {
    Content::CanonicalJson written = Write(out, type, actual);
    Copy(type, fresh, actual, [](Object* same) { return same; });
    return written;
}

std::optional<Content::CanonicalJson> FieldKind::Difference(Content::FieldWriter& out, const FieldType& type,
                                                            void* actual, void* fresh) const {
    if (Write(out, type, actual).Compact() == Write(out, type, fresh).Compact())
        return std::nullopt;
    return WriteOver(out, type, actual, fresh);
}

void FieldKind::Store(Content::StoredValue& out, const FieldType&, void*) const {
    out.Refuse("is of a kind that a plain record cannot store as JSON");
}

void FieldKind::Copy(const FieldType& type, void* to, const void* from, const ReferenceMap&) const {
    type.copy(to, from);
}

void FieldKind::ForEachPart(const FieldType&, void*, const PartCall&) const {}

std::string FieldKind::ReadText(const FieldType&, void*, std::string_view, std::string_view what) const {
    return std::string(what) + " has a kind that story files cannot set";
}

std::optional<TextPort> FieldKind::Port(const FieldType&, const void*) const {
    return std::nullopt;
}

namespace Content {

Json StoredValue::Of(const FieldType& type, void* part, std::string_view name) const {
    StoredValue inner{name, Json()};
    type.kind->Store(inner, type, part);
    return std::move(inner.json);
}

void StoredValue::Refuse(std::string_view what) const {
    throw std::logic_error("field \"" + std::string(field) + "\" " + std::string(what));
}

} // namespace Content
} // namespace Platform
