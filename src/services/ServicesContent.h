#pragma once

namespace Kestrel {

// Registers the time, audio, input, control and camera component kinds with the content registry.
void RegisterServicesContent();

} // namespace Kestrel
