#pragma once

namespace Kestrel {

// Registers the room components that show screens and tips, the installer, and the check of
// interaction objects that kestrel-tool check runs over every scene and template.
void RegisterInteractionContent();

} // namespace Kestrel
