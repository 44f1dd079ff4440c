#include "StoryTestNodes.h"

#include "platform/behavior/BehaviorContent.h"
#include "platform/behavior/RecordCheck.h"
#include "platform/content/AssetRegistry.h"

namespace StoryTest {

void RegisterNodes() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    BT::RegisterBehaviorContent();
    BT::NodeRegistry::Register<Step>("Step");
    BT::NodeRegistry::Register<Probe>("Probe");
    BT::NodeRegistry::Register<ReadNote>("ReadNote");
    BT::NodeRegistry::Register<Hook>("Hook");
    BT::NodeRegistry::Register<Chain>("Chain");
    BT::NodeRegistry::AddInputCheck("ReadNote", "noteId", BT::RecordCheck<Note>("Data/Note"));
    Platform::AssetRegistry::Register<Note>("Note");
}

} // namespace StoryTest
