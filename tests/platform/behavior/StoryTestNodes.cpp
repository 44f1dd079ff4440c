#include "StoryTestNodes.h"

#include "platform/behavior/BehaviorContent.h"
#include "platform/content/AssetRegistry.h"
#include "platform/content/Resources.h"

namespace StoryTest {
namespace {

// Note ids name a note by its asset name under "Data/Note".
std::string NoteIdCheck(std::string_view id) {
    if (id.empty())
        return {};
    const std::string path = "Data/Note/" + std::string(id);
    std::string unused;
    if (Platform::Resources::IsValidPath(path, unused) && Platform::Resources::Load<Note>(path))
        return {};
    return "unknown record \"" + std::string(id) + "\": there is no Note " + path;
}

} // namespace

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
    BT::NodeRegistry::AddInputCheck("ReadNote", "noteId", &NoteIdCheck);
    Platform::AssetRegistry::Register<Note>("Note");
}

} // namespace StoryTest
