#pragma once

#include <optional>
#include <string>
#include <string_view>

// Values written as text, as story files and blackboard entries hold them.
namespace Platform::ValueText {

// "true", "false", "1", "0" (and "True", "TRUE", …).
std::optional<bool> ParseBool(std::string_view text);
// A finite number in the float range.
std::optional<float> ParseFloat(std::string_view text);
// A whole number in the int range.
std::optional<int> ParseInt(std::string_view text);

std::string Format(bool value);
// The shortest text that reads back as the same float.
std::string Format(float value);

} // namespace Platform::ValueText
