#pragma once

namespace Platform {

// Lets content files place the toolkit: its component kinds with their designer fields,
// RectTransform as the kind of a template's "rect", and material files.
void RegisterToolkitContent();

} // namespace Platform
