#pragma once

#include "platform/content/FieldType.h"
#include "platform/runtime/Result.h"

#include <concepts>
#include <string>
#include <string_view>

namespace Platform {

// A plain record (true/false, whole numbers, numbers, text, vectors, colours, enum members, and
// lists, string-keyed maps and records of those) as JSON text, through its field list: for state
// that the program stores and reads back. Fields are stored under their names. Writing a field of
// another kind (a reference, an asset, a curve, an event) is a programming error and throws
// std::logic_error; reading one fails.
class RecordJson {
public:
    template <FieldRecord T> static std::string Write(const T& record) {
        return WriteRecord(FieldTypeOf<T>(), &record);
    }

    // The record stored in `text`. Fields missing or null there (stored before they existed)
    // keep the values of a fresh record; keys without a field (stored by another version) are
    // ignored. A value of the wrong kind fails with a message that begins with its JSON pointer.
    template <FieldRecord T>
    requires std::default_initializable<T> && std::movable<T>
    static Result<T> Read(std::string_view text) {
        T read{};
        if (Result<> done = ReadRecord(text, FieldTypeOf<T>(), &read); !done)
            return Failure{done.error()};
        return read;
    }

private:
    static std::string WriteRecord(const FieldType& type, const void* record);
    static Result<> ReadRecord(std::string_view text, const FieldType& type, void* record);
};

} // namespace Platform
