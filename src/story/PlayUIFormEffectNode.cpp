#include "story/PlayUIFormEffectNode.h"

#include "platform/runtime/Log.h"
#include "ui/UISystem.h"

namespace Kestrel::BehaviorTree {

using Platform::BehaviorTree::Status;

void PlayUIFormEffectNode::OnStart() {
    form.Reset();
    failed = false;
    finished = std::make_shared<bool>(false);
    if (!UI::UISystem::IsInitialized())
        return Fail("UISystem is not initialized.");
    form = PlayEffect([run = std::weak_ptr<bool>(finished)] {
        if (const std::shared_ptr<bool> flag = run.lock())
            *flag = true;
    });
    if (!form)
        Fail(formName_ + " could not be created.");
}

void PlayUIFormEffectNode::Fail(const std::string& why) {
    failed = failWhenUnavailable.Get();
    Platform::Log::Warning(nodeName_ + " failed: " + why);
    if (!failed)
        *finished = true;
}

Status PlayUIFormEffectNode::OnUpdate() {
    if (failed)
        return Status::Failure;
    if (*finished)
        return Status::Success;
    if (const UI::UIFormFloat* screen = form.Get(); screen && screen->gameObject()->ActiveInHierarchy())
        return Status::Running;
    // The screen went away without calling back.
    *finished = true;
    return Status::Success;
}

void PlayUIFormEffectNode::OnEnd(Platform::BehaviorTree::Ending) {
    form.Reset();
}

} // namespace Kestrel::BehaviorTree
