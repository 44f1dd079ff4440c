#pragma once

namespace Kestrel::BehaviorTree {

// Registers the game's story nodes with the node registry, with the checks of their record ids.
void RegisterStoryContent();

} // namespace Kestrel::BehaviorTree
