#pragma once

namespace Testkit {

// A new run of the game, as the program starts: once the running save loop has ended, every
// static the game keeps (its GameState and RunState) is put back, then the runtime's
// (ResetPlatformStatics). The systems' instances and control flags go with the host that holds
// them, so call this with no host alive.
void ResetGameStatics();

} // namespace Testkit
