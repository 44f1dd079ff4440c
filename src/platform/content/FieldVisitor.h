#pragma once

#include "platform/content/FieldType.h"

#include <string_view>

namespace Platform {

// Walks the designer fields of a component, a data record or a nested record, or the stored
// fields of a state record. Each type lists its fields once, in
// `void Fields(FieldVisitor& v) { v.Field("MaxCount", MaxCount); }`; readers, the cloner, the
// checker and RecordJson are visitors over that list.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    template <class T> void Field(std::string_view name, T& value) { Visit(name, FieldTypeOf<T>(), &value); }

    virtual void Visit(std::string_view name, const FieldType& type, void* value) = 0;
};

} // namespace Platform
