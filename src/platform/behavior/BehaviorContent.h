#pragma once

namespace Platform::BehaviorTree {

// Makes story files (".xml" in the resource folder) load as BehaviorTreeAsset and registers
// the BehaviorTreeOwner component. The built-in nodes need no registration.
void RegisterBehaviorContent();

} // namespace Platform::BehaviorTree
