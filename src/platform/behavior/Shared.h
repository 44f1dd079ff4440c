#pragma once

#include "platform/behavior/BlackboardEntry.h"
#include "platform/content/FieldKind.h"
#include "platform/content/FieldVisitor.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace Platform::BehaviorTree {

// Marks a shared input that every use of the node must set: `Shared<int> msec{Required};`.
struct RequiredInput {};
inline constexpr RequiredInput Required{};

// What the story reader needs of a shared input without knowing its value type.
class SharedInput {
public:
    virtual ~SharedInput() = default;

    bool IsRequired() const { return required_; }
    // Bound to a blackboard entry ("{name}" in the file) instead of holding a constant.
    bool IsBound() const { return entry_ != nullptr; }
    const BlackboardEntry* Entry() const { return entry_; }
    void Bind(BlackboardEntry* entry) { entry_ = entry; }

    // The value type's name in the tree nodes model.
    virtual std::string TypeName() const = 0;
    // Reads the constant from story text as its field kind reads it; the problem is a message about
    // `what` (`input "msec" of Sleep`), empty when the text was read.
    virtual std::string ReadConstant(std::string_view text, std::string_view what) = 0;
    virtual std::string ConstantText() const = 0;
    // Whether the input can read an entry of this kind, and its value when it holds one.
    virtual bool CanRead(const BlackboardEntry& entry) const = 0;

    // The shared input behind a designer field, or nullptr when the field is a plain one.
    static SharedInput* From(const FieldType& type, void* field);

protected:
    // Logs, once per input, that the bound entry holds no value of the input's type.
    void ReportUnreadable() const;

    BlackboardEntry* entry_ = nullptr;
    bool required_ = false;
    mutable bool reported_ = false;
};

// An input that is either a constant written in the story file or a blackboard entry, read anew
// each time Get is called. T is std::string, bool, float or int.
template <class T> class Shared final : public SharedInput {
    static_assert(std::is_same_v<T, std::string> || std::is_same_v<T, bool> || std::is_same_v<T, float> ||
                      std::is_same_v<T, int>,
                  "a shared input holds text, a bool, a float or an int");

public:
    Shared() = default;
    Shared(T constant) : constant_(std::move(constant)) {}
    Shared(RequiredInput) { required_ = true; }

    // The bound entry's current value, or the constant when unbound or when the entry holds
    // nothing of type T (logged once).
    T Get() const {
        if (entry_) {
            if (std::optional<T> value = entry_->Read<T>())
                return *std::move(value);
            ReportUnreadable();
        }
        return constant_;
    }

    // To other field visitors a shared input is a record of its constant.
    void Fields(FieldVisitor& v) { v.Field("constant", constant_); }

    std::string TypeName() const override { return Text().type; }

    std::string ReadConstant(std::string_view text, std::string_view what) override {
        return Type().kind->ReadText(Type(), &constant_, text, what);
    }

    std::string ConstantText() const override { return Text().value; }

    bool CanRead(const BlackboardEntry& entry) const override {
        if (entry.HasValue())
            return entry.Read<T>().has_value();
        switch (entry.Type()) {
        case EntryType::Bool:
            return std::is_same_v<T, bool> || std::is_same_v<T, std::string>;
        case EntryType::Float:
            return !std::is_same_v<T, bool>;
        default:
            return true;
        }
    }

private:
    static const FieldType& Type() { return FieldTypeOf<T>(); }
    TextPort Text() const { return *Type().kind->Port(Type(), &constant_); }

    T constant_{};
};

} // namespace Platform::BehaviorTree
