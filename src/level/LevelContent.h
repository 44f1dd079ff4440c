#pragma once

namespace Kestrel {

// Registers the room components with the content registries.
void RegisterLevelContent();

} // namespace Kestrel
