#pragma once

namespace Testkit {

// Puts every static the game keeps back as the program started with it, after the running save
// loop has ended: the started flag and game clock rate, the composition, the scene type, the
// state record with its switches, the save file's settings, the flag event's listeners, the
// configuration and the host folders; then the runtime's (ResetPlatformStatics). The systems'
// instances and control flags go with the host that holds them, so call this with no host alive.
void ResetGameStatics();

} // namespace Testkit
