#include "data/DataText.h"

#include <charconv>

namespace Kestrel::Data {
namespace {

std::string_view Strip(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    return text;
}

template <class T> std::optional<T> Read(std::string_view text) {
    text = Strip(text);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<int> DataText::ReadInt(std::string_view text) {
    return Read<int>(text);
}

std::optional<float> DataText::ReadFloat(std::string_view text) {
    return Read<float>(text);
}

std::string DataText::Of(int value) {
    return std::to_string(value);
}

std::string DataText::Of(float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

} // namespace Kestrel::Data
