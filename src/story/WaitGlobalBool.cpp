#include "story/WaitGlobalBool.h"

#include "data/GlobalBoolSystem.h"
#include "platform/runtime/Log.h"
#include "util/UnicodeText.h"

namespace Kestrel::BehaviorTree {

using Platform::BehaviorTree::Status;

Status WaitGlobalBool::OnUpdate() {
    const std::string id = flagId.Get();
    if (UnicodeText::IsBlank(id)) {
        Platform::Log::Warning("WaitGlobalBool failed: flagId is blank.");
        return Status::Failure;
    }
    return GlobalBoolSystem::Get(id) == value.Get() ? Status::Success : Status::Running;
}

} // namespace Kestrel::BehaviorTree
