#pragma once

namespace Kestrel {

// Registers the room components with the content registries, and the room objects' shader.
void RegisterLevelContent();

} // namespace Kestrel
