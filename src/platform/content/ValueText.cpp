/*
 * Converts bools, ints and floats to and from text without regard to the locale; a parser answers
 * nullopt unless the whole text is a valid value.
 */
#include "platform/content/ValueText.h"

#include <charconv>
#include <cmath>

namespace Platform::ValueText {
namespace {

// Overflow is refused, not clamped: 3000000000 is no int.
template <class T> std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    // from_chars refuses a leading '+', which designers may write.
    const char* begin = text.starts_with('+') ? text.data() + 1 : text.data();
    const auto [stop, error] = std::from_chars(begin, end, value);
    // Stopping early counts as failure, so "12px" is refused although 12 was read; so are spaces
    // and empty text.
    if (error != std::errc() || stop != end || begin == end)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<bool> ParseBool(std::string_view text) {
    if (text == "true" || text == "True" || text == "TRUE" || text == "1")
        return true;
    if (text == "false" || text == "False" || text == "FALSE" || text == "0")
        return false;
    return std::nullopt;
}

std::optional<float> ParseFloat(std::string_view text) {
    std::optional<float> value = ParseNumber<float>(text);
    // from_chars accepts "inf" and "nan", which must not pass as numbers.
    if (value && !std::isfinite(*value))
        return std::nullopt;
    return value;
}

std::optional<int> ParseInt(std::string_view text) {
    return ParseNumber<int>(text);
}

std::string Format(bool value) {
    return value ? "true" : "false";
}

std::string Format(float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, error == std::errc() ? end : buffer);
}

} // namespace Platform::ValueText
