#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Kestrel::Data {

// Numbers in data texts, read the same way on every machine: surrounding white space
// and a leading sign are allowed, the whole text must be the number.
class DataText {
public:
    static std::optional<int> ReadInt(std::string_view text);
    static std::optional<float> ReadFloat(std::string_view text);
    // The text of a value as a data packet stores it.
    static std::string Of(std::string_view text) { return std::string(text); }
    static std::string Of(const char* text) { return std::string(text); }
    static std::string Of(bool value) { return value ? "True" : "False"; }
    static std::string Of(int value);
    static std::string Of(float value);
};

} // namespace Kestrel::Data
