#pragma once

namespace Platform {

// Lets content files place the toolkit: its component kinds with their designer fields,
// and RectTransform as the kind of a template's "rect".
void RegisterToolkitContent();

} // namespace Platform
