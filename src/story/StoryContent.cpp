#include "story/StoryContent.h"

#include "core/DataType.h"
#include "core/PathData.h"
#include "data/DataItem.h"
#include "platform/behavior/NodeRegistry.h"
#include "platform/behavior/RecordCheck.h"
#include "story/GiveDataItemAndShowTip.h"
#include "story/SetGameStartState.h"
#include "story/SetGameStoryPauseState.h"

namespace Kestrel::BehaviorTree {

void RegisterStoryContent() {
    using Platform::BehaviorTree::NodeRegistry;
    using Platform::BehaviorTree::RecordCheck;
    NodeRegistry::Register<GiveDataItemAndShowTip>("GiveDataItemAndShowTip");
    NodeRegistry::Register<SetGameStartState>("SetGameStartState");
    NodeRegistry::Register<SetGameStoryPauseState>("SetGameStoryPauseState");
    NodeRegistry::AddInputCheck("GiveDataItemAndShowTip", "itemId",
                                RecordCheck<Data::DataItem>(PathData::_Data::Path(DataType::Item)));
}

} // namespace Kestrel::BehaviorTree
