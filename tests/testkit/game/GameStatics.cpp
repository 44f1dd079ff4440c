#include "testkit/game/GameStatics.h"

#include "core/GamePause.h"
#include "core/GameSystem.h"
#include "core/GlobalSystem.h"
#include "core/PathData.h"
#include "core/SceneSystem.h"
#include "data/ESaveSystem.h"
#include "data/GameSettings.h"
#include "data/GlobalBoolSystem.h"
#include "data/GlobalCache.h"
#include "level/HintBook.h"
#include "testkit/InitialValue.h"
#include "testkit/PlatformStatics.h"

#include <vector>

namespace Testkit {
namespace {

using namespace Kestrel;

// Read while the program starts: the inline statics above are initialised before this.
const std::vector<InitialValue> startValues = {
    InitialValue(GameSystem::IscGameStart),
    InitialValue(GameSystem::GameVSFramesPerSecond),
    InitialValue(SceneSystem::Type),
    InitialValue(GlobalCache::EnablePersistentSave),
    InitialValue(GlobalCache::Data),
    InitialValue(GlobalCache::IsLoadSave),
    InitialValue(ESaveSystem::SaveFilePath),
    InitialValue(ESaveSystem::key),
    InitialValue(ESaveSystem::SavePassword),
    InitialValue(ESaveSystem::SaveFolder),
    InitialValue(ESaveSystem::KeyDerivationIterations),
    InitialValue(GlobalBoolSystem::BoolChanged),
    InitialValue(GlobalSystem::Data),
    InitialValue(GlobalSystem::Platform),
    InitialValue(GlobalSystem::Audio_Voice_Value),
    InitialValue(GlobalSystem::Audio_Voice_UI_Value),
    InitialValue(PathData::PersistentFolder),
};

} // namespace

void ResetGameStatics() {
    // A write still running would land in the next test's state, and its folder may be going.
    ESaveSystem::WaitSaveTaskEnd();
    for (const InitialValue& value : startValues)
        value.Restore();
    GameSystem::Compose({});
    GamePause::Resume();
    GameSettings::Reset();
    HintBook::Reset();
    ResetPlatformStatics();
}

} // namespace Testkit
