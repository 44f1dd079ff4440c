#pragma once

namespace Kestrel {

// Registers the core's component kinds and designer operations with the content registries.
void RegisterCoreContent();

} // namespace Kestrel
