#pragma once

#include "platform/content/FieldType.h"

#include <concepts>
#include <string>
#include <string_view>
#include <utility>

namespace Platform {

// A plain record (true/false, whole numbers, numbers, text, enum members, and lists, string-keyed
// maps and records of those) as JSON text, through its field list: for state that the program
// stores and reads back. Fields are stored under their names. A field of another kind (a
// reference, an asset, a curve, an event, a vector, a colour) is a programming error and throws
// std::logic_error when it is met.
class RecordJson {
public:
    template <FieldRecord T> static std::string Write(const T& record) {
        return WriteRecord(FieldTypeOf<T>(), &record);
    }

    // Replaces `record` by the one stored in `text`. Fields missing or null there (stored
    // before they existed) keep the values of a fresh record; keys without a field (stored by
    // another version) are ignored. A value of the wrong kind fails with `error` naming its
    // JSON pointer, and `record` is left as it was.
    template <FieldRecord T>
    requires std::default_initializable<T> && std::movable<T>
    static bool Read(std::string_view text, T& record, std::string& error) {
        T read{};
        if (!ReadRecord(text, FieldTypeOf<T>(), &read, error))
            return false;
        record = std::move(read);
        return true;
    }

private:
    static std::string WriteRecord(const FieldType& type, const void* record);
    static bool ReadRecord(std::string_view text, const FieldType& type, void* record, std::string& error);
};

} // namespace Platform
