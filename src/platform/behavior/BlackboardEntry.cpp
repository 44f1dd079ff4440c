#include "platform/behavior/BlackboardEntry.h"

#include "platform/content/ValueText.h"

#include <cmath>
#include <limits>

namespace Platform::BehaviorTree {
namespace {

EntryType TypeOf(const BlackboardValue& value) {
    if (std::holds_alternative<bool>(value))
        return EntryType::Bool;
    if (std::holds_alternative<float>(value))
        return EntryType::Float;
    return EntryType::Untyped;
}

// `value` as a value of kind `type`, or monostate when it does not convert.
BlackboardValue Convert(const BlackboardValue& value, EntryType type) {
    switch (type) {
    case EntryType::Untyped:
        return value;
    case EntryType::String:
        if (auto text = ReadValue<std::string>(value))
            return *text;
        return {};
    case EntryType::Bool:
        if (auto flag = ReadValue<bool>(value))
            return *flag;
        return {};
    case EntryType::Float:
        if (auto number = ReadValue<float>(value))
            return *number;
        return {};
    }
    return {};
}

} // namespace

std::string_view EntryTypeName(EntryType type) {
    switch (type) {
    case EntryType::Untyped:
        return "any";
    case EntryType::String:
        return "std::string";
    case EntryType::Bool:
        return "bool";
    case EntryType::Float:
        return "float";
    }
    return "any";
}

template <> std::optional<std::string> ReadValue<std::string>(const BlackboardValue& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* flag = std::get_if<bool>(&value))
        return ValueText::Format(*flag);
    if (const auto* number = std::get_if<float>(&value))
        return ValueText::Format(*number);
    return std::nullopt;
}

template <> std::optional<bool> ReadValue<bool>(const BlackboardValue& value) {
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag;
    if (const auto* text = std::get_if<std::string>(&value))
        return ValueText::ParseBool(*text);
    return std::nullopt;
}

template <> std::optional<float> ReadValue<float>(const BlackboardValue& value) {
    if (const auto* number = std::get_if<float>(&value))
        return *number;
    if (const auto* text = std::get_if<std::string>(&value))
        return ValueText::ParseFloat(*text);
    return std::nullopt;
}

template <> std::optional<int> ReadValue<int>(const BlackboardValue& value) {
    if (const auto* number = std::get_if<float>(&value)) {
        const bool whole = std::trunc(*number) == *number;
        const bool inRange = *number >= static_cast<float>(std::numeric_limits<int>::min()) &&
                             *number < static_cast<float>(std::numeric_limits<int>::max());
        return whole && inRange ? std::optional<int>(static_cast<int>(*number)) : std::nullopt;
    }
    if (const auto* text = std::get_if<std::string>(&value))
        return ValueText::ParseInt(*text);
    return std::nullopt;
}

bool BlackboardEntry::Declare(EntryType type) {
    if (type == type_ || type == EntryType::Untyped)
        return true;
    if (type_ != EntryType::Untyped)
        return false;
    BlackboardValue converted = Convert(value_, type);
    if (HasValue() && std::holds_alternative<std::monostate>(converted))
        return false;
    type_ = type;
    value_ = std::move(converted);
    return true;
}

bool BlackboardEntry::Assign(BlackboardValue value) {
    if (std::holds_alternative<std::monostate>(value))
        return false;
    if (type_ == EntryType::Untyped) {
        type_ = TypeOf(value);
        value_ = std::move(value);
        return true;
    }
    BlackboardValue converted = Convert(value, type_);
    if (std::holds_alternative<std::monostate>(converted))
        return false;
    value_ = std::move(converted);
    return true;
}

} // namespace Platform::BehaviorTree
