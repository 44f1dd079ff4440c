#include "story/StoryContent.h"

#include "core/DataType.h"
#include "core/PathData.h"
#include "data/DataItem.h"
#include "data/DataPlot.h"
#include "platform/behavior/NodeRegistry.h"
#include "platform/behavior/RecordCheck.h"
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

void RegisterStoryContent() {
    using Platform::BehaviorTree::NodeRegistry;
    using Platform::BehaviorTree::RecordCheck;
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
                                RecordCheck<Data::DataItem>(PathData::_Data::Path(DataType::Item)));
    NodeRegistry::AddInputCheck("PlayUIFormPlot", "plotId",
                                RecordCheck<Data::DataPlot>(PathData::_Data::Path(DataType::Plot)));
}

} // namespace Kestrel::BehaviorTree
