#include "story/StoryContent.h"

#include "core/DataType.h"
#include "data/DataItem.h"
#include "data/DataPlot.h"
#include "data/DataSystem.h"
#include "platform/behavior/NodeRegistry.h"
#include "story/GiveDataItemAndShowTip.h"
#include "story/PlayUIFormEye.h"
#include "story/PlayUIFormEyeVignetteRedFlash.h"
#include "story/PlayUIFormPlot.h"
#include "story/SetGameStartState.h"
#include "story/SetGameStoryPauseState.h"
#include "story/WaitGlobalBool.h"
#include "story/WaitPlotsAndTipsClosed.h"
#include "story/WaitStartMenuFinished.h"

namespace Kestrel::BehaviorTree {
namespace {

// The nodes find their records through the data system, by id or display name, as written. The
// records are read once for all the nodes of all the stories the folder's assets are read with.
template <class T> Platform::BehaviorTree::InputCheck DataSystemCheck(DataType type) {
    return [type](std::string_view id) -> std::string {
        if (id.empty() || DataSystem::KeptMap<T>(type).contains(id))
            return {};
        return DataSystem::UnknownIdProblem(type, id);
    };
}

} // namespace

void RegisterStoryContent() {
    using Platform::BehaviorTree::NodeRegistry;
    NodeRegistry::Register<GiveDataItemAndShowTip>("GiveDataItemAndShowTip");
    NodeRegistry::Register<PlayUIFormEye>("PlayUIFormEye");
    NodeRegistry::Register<PlayUIFormEyeVignetteRedFlash>("PlayUIFormEyeVignetteRedFlash");
    NodeRegistry::Register<PlayUIFormPlot>("PlayUIFormPlot");
    NodeRegistry::Register<SetGameStartState>("SetGameStartState");
    NodeRegistry::Register<SetGameStoryPauseState>("SetGameStoryPauseState");
    NodeRegistry::Register<WaitStartMenuFinished>("WaitStartMenuFinished");
    NodeRegistry::Register<WaitGlobalBool>("WaitGlobalBool");
    NodeRegistry::Register<WaitPlotsAndTipsClosed>("WaitPlotsAndTipsClosed");
    NodeRegistry::AddInputCheck("GiveDataItemAndShowTip", "itemId",
                                DataSystemCheck<Data::DataItem>(DataType::Item));
    NodeRegistry::AddInputCheck("PlayUIFormPlot", "plotId", DataSystemCheck<Data::DataPlot>(DataType::Plot));
}

} // namespace Kestrel::BehaviorTree
