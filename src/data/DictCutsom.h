#pragma once

#include "platform/content/FieldVisitor.h"

#include <string>

namespace Kestrel::Data {

// A named text value of a data packet.
struct DictCutsom {
    std::string key;
    std::string value;

    DictCutsom() = default;
    DictCutsom(std::string key, std::string value) : key(std::move(key)), value(std::move(value)) {}

    void Fields(Platform::FieldVisitor& v) {
        v.Field("key", key);
        v.Field("value", value);
    }
};

} // namespace Kestrel::Data
