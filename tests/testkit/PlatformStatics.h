#pragma once

namespace Testkit {

// Puts the runtime's process-wide settings back as the program started with them: screen size
// and safe area, display settings, and a fresh sound back end on next use. Kept caches and
// registrations stay (registering again is harmless), and the resource folder is ResourceRoot's.
void ResetPlatformStatics();

} // namespace Testkit
