#include "platform/behavior/BuiltInNodes.h"

#include "platform/behavior/actions/ConstantNode.h"
#include "platform/behavior/actions/SetBlackboardNode.h"
#include "platform/behavior/actions/SleepNode.h"
#include "platform/behavior/controls/ParallelNode.h"
#include "platform/behavior/controls/SequenceNode.h"
#include "platform/behavior/decorators/DelayNode.h"
#include "platform/behavior/decorators/LoopNode.h"
#include "platform/behavior/decorators/ResultNode.h"
#include "platform/behavior/decorators/TimeoutNode.h"

namespace Platform::BehaviorTree {
namespace {

template <class T, class... Args> NodeType Make(std::string name, NodeCategory category, Args... args) {
    NodeType type;
    type.name = std::move(name);
    type.category = category;
    type.builtIn = true;
    type.create = [=]() -> std::unique_ptr<Node> { return std::make_unique<T>(args...); };
    return type;
}

} // namespace

std::vector<NodeType> BuiltInNodeTypes() {
    using Continue = SequenceNode::Continue;
    using Resume = SequenceNode::Resume;
    constexpr NodeCategory control = NodeCategory::Control;
    constexpr NodeCategory decorator = NodeCategory::Decorator;
    constexpr NodeCategory action = NodeCategory::Action;
    std::vector<NodeType> types;
    types.push_back(Make<SequenceNode>("Sequence", control, Continue::OnSuccess, Resume::AtRunningChild));
    types.push_back(
        Make<SequenceNode>("SequenceWithMemory", control, Continue::OnSuccess, Resume::AtLastChild));
    types.push_back(
        Make<SequenceNode>("ReactiveSequence", control, Continue::OnSuccess, Resume::FromFirstChild));
    types.push_back(Make<SequenceNode>("Fallback", control, Continue::OnFailure, Resume::AtRunningChild));
    types.push_back(
        Make<SequenceNode>("ReactiveFallback", control, Continue::OnFailure, Resume::FromFirstChild));
    types.push_back(Make<ParallelNode>("Parallel", control));
    types.push_back(Make<ResultNode>("Inverter", decorator, Status::Failure, Status::Success));
    types.push_back(Make<ResultNode>("ForceSuccess", decorator, Status::Success, Status::Success));
    types.push_back(Make<ResultNode>("ForceFailure", decorator, Status::Failure, Status::Failure));
    types.push_back(Make<LoopNode>("Repeat", decorator, LoopNode::RepeatOn::Success));
    types.push_back(Make<LoopNode>("RetryUntilSuccessful", decorator, LoopNode::RepeatOn::Failure));
    types.push_back(Make<TimeoutNode>("Timeout", decorator));
    types.push_back(Make<DelayNode>("Delay", decorator));
    types.push_back(Make<SleepNode>("Sleep", action));
    types.push_back(Make<ConstantNode>("AlwaysSuccess", action, Status::Success));
    types.push_back(Make<ConstantNode>("AlwaysFailure", action, Status::Failure));
    types.push_back(Make<SetBlackboardNode>("SetBlackboard", action));
    return types;
}

} // namespace Platform::BehaviorTree
