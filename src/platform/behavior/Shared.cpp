#include "platform/behavior/Shared.h"

#include "platform/runtime/Log.h"

namespace Platform::BehaviorTree {
namespace {

template <class T> SharedInput* As(const FieldType& type, void* field) {
    return &type == &FieldTypeOf<Shared<T>>() ? static_cast<Shared<T>*>(field) : nullptr;
}

} // namespace

SharedInput* SharedInput::From(const FieldType& type, void* field) {
    SharedInput* input = As<std::string>(type, field);
    if (!input)
        input = As<bool>(type, field);
    if (!input)
        input = As<float>(type, field);
    if (!input)
        input = As<int>(type, field);
    return input;
}

void SharedInput::ReportUnreadable() const {
    if (reported_)
        return;
    reported_ = true;
    Log::Warning("behaviour tree: blackboard entry \"" + entry_->Name() + "\" holds no " +
                 std::string(TypeName()) + " value; the input uses its own value " + ConstantText());
}

} // namespace Platform::BehaviorTree
