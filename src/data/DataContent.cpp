#include "data/DataContent.h"

#include "data/DataHint.h"
#include "data/DataInfo.h"
#include "data/DataItem.h"
#include "data/DataPlot.h"
#include "data/DataSystem.h"
#include "data/LevelData.h"
#include "platform/content/AssetRegistry.h"
#include "platform/content/ComponentRegistry.h"

namespace Kestrel {

void RegisterDataContent() {
    Platform::AssetRegistry::Register<Data::DataItem>("DataItem");
    Platform::AssetRegistry::Register<Data::DataInfo>("DataInfo");
    Platform::AssetRegistry::Register<Data::DataPlot>("DataPlot");
    Platform::AssetRegistry::Register<Data::LevelData>("LevelData");
    Platform::AssetRegistry::Register<Data::DataHint>("DataHint");
    Platform::ComponentRegistry::Register<DataSystem>("DataSystem");
}

} // namespace Kestrel
