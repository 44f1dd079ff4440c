#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Platform::BehaviorTree {

// A value a blackboard entry holds; monostate while nothing has been written.
using BlackboardValue = std::variant<std::monostate, std::string, bool, float>;

// The kind of an entry. An Untyped entry takes the kind of the first bool or float written to it
// and holds text as text, to be read as whatever kind an input asks for (the trees' own literals
// are text, as in the file).
enum class EntryType { Untyped, String, Bool, Float };

// The name of a kind in messages and in the tree nodes model ("float", "std::string").
std::string_view EntryTypeName(EntryType type);

// One named value of a blackboard. A subtree that remaps a port shares its parent's entry object.
class BlackboardEntry {
public:
    explicit BlackboardEntry(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    EntryType Type() const { return type_; }
    const BlackboardValue& Value() const { return value_; }
    bool HasValue() const { return !std::holds_alternative<std::monostate>(value_); }

    // Fixes the kind, converting text already held; false (entry unchanged) when it has another
    // kind or holds text that is not of this one.
    bool Declare(EntryType type);
    // Stores a value: text is converted to the entry's kind, anything converts to a String entry.
    // False (entry unchanged) when the value does not fit the kind.
    bool Assign(BlackboardValue value);

    // The value as T (std::string, bool, float or int): text is parsed, a bool or float reads as
    // text, a whole float as an int. Nothing when there is no value or it does not convert.
    template <class T> std::optional<T> Read() const;

private:
    std::string name_;
    EntryType type_ = EntryType::Untyped;
    BlackboardValue value_;
};

// The value as T, by the rules of BlackboardEntry::Read.
template <class T> std::optional<T> ReadValue(const BlackboardValue& value);
template <> std::optional<std::string> ReadValue<std::string>(const BlackboardValue& value);
template <> std::optional<bool> ReadValue<bool>(const BlackboardValue& value);
template <> std::optional<float> ReadValue<float>(const BlackboardValue& value);
template <> std::optional<int> ReadValue<int>(const BlackboardValue& value);

template <class T> std::optional<T> BlackboardEntry::Read() const {
    return ReadValue<T>(value_);
}

} // namespace Platform::BehaviorTree
