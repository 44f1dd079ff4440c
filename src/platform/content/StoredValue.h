#pragma once

// Internal to the runtime's content handling: included by its .cpp files only, so that the JSON
// library stays out of the headers the game includes.

#include "platform/content/ContentReader.h"

#include <string_view>

namespace Platform::Content {

// One value of stored state as a field kind writes it (RecordJson).
struct StoredValue {
    // The field the value belongs to, for messages.
    std::string_view field;
    Json json;

    // The JSON of a value inside this one; `field` names a record's own field.
    Json Of(const FieldType& type, void* part, std::string_view field) const;
    Json Of(const FieldType& type, void* part) const { return Of(type, part, field); }
    // A programming error about the field (std::logic_error): "field \"name\" " + `what`.
    [[noreturn]] void Refuse(std::string_view what) const;
};

} // namespace Platform::Content
