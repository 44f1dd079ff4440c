#include "testkit/game/GameStatics.h"

#include "core/StaticState.h"
#include "data/ESaveSystem.h"
#include "testkit/PlatformStatics.h"

namespace Testkit {

void ResetGameStatics() {
    // A write still running would land in the next test's state, and its folder may be going.
    Kestrel::ESaveSystem::WaitSaveTaskEnd();
    Kestrel::StaticState::Reset(Kestrel::StateLifetime::Run);
    ResetPlatformStatics();
}

} // namespace Testkit
