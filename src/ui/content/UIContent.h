#pragma once

namespace Kestrel::UI {

// Registers every part of the UI: component kinds with the content registries, the eye shader
// with the renderer, and templates with the screen registry (those in the resource folder as it
// is set now).
void RegisterUIContent();

} // namespace Kestrel::UI
