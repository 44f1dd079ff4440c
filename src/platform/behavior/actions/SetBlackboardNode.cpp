#include "platform/behavior/actions/SetBlackboardNode.h"

#include "platform/runtime/Log.h"

namespace Platform::BehaviorTree {

std::string SetBlackboardNode::SetupProblem() const {
    BlackboardEntry probe(output_.Entry()->Name());
    if (value_.IsBound() || (probe.Declare(output_.Entry()->Type()) && probe.Assign(value_.Get())))
        return {};
    return "value \"" + value_.Get() + "\" is not a " + std::string(EntryTypeName(output_.Entry()->Type())) +
           ", the kind of entry \"" + output_.Entry()->Name() + "\"";
}

Status SetBlackboardNode::OnUpdate() {
    if (value_.IsBound() && !value_.Entry()->HasValue()) {
        Log::Warning("behaviour tree: " + Describe() + " fails: entry \"" + value_.Entry()->Name() +
                     "\" holds no value to copy");
        return Status::Failure;
    }
    BlackboardValue value = value_.IsBound() ? value_.Entry()->Value() : BlackboardValue(value_.Get());
    if (output_.Write(std::move(value)))
        return Status::Success;
    Log::Warning("behaviour tree: " + Describe() + " fails: its value does not fit entry \"" +
                 output_.Entry()->Name() + "\" (" + std::string(EntryTypeName(output_.Entry()->Type())) +
                 ")");
    return Status::Failure;
}

} // namespace Platform::BehaviorTree
