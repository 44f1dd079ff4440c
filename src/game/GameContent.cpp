#include "game/GameContent.h"

#include "core/CoreContent.h"
#include "data/DataContent.h"

namespace Kestrel {

void RegisterGameContent() {
    RegisterCoreContent();
    RegisterDataContent();
}

} // namespace Kestrel
