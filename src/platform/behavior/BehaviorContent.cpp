#include "platform/behavior/BehaviorContent.h"

#include "platform/behavior/BehaviorTreeAsset.h"
#include "platform/behavior/BehaviorTreeOwner.h"
#include "platform/content/AssetRegistry.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentIssues.h"
#include "platform/content/Resources.h"

#include <fstream>
#include <iterator>
#include <set>

namespace Platform::BehaviorTree {
namespace {

std::shared_ptr<Asset> LoadStoryFile(const std::filesystem::path& file) {
    const std::string name = Resources::PathOf(file) + ".xml";
    // A node input may name another asset; a file that leads back to itself is refused.
    static std::set<std::string> reading;
    if (!reading.insert(name).second) {
        ContentIssues::Report(ContentIssue{name, "", "the story file refers back to itself"});
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::shared_ptr<Asset> asset;
    if (in.bad())
        ContentIssues::Report(ContentIssue{name, "", "the file cannot be read"});
    else
        asset = BehaviorTreeAsset::Read(text, name);
    reading.erase(name);
    return asset;
}

} // namespace

void RegisterBehaviorContent() {
    Resources::RegisterFileKind(".xml", LoadStoryFile);
    ComponentRegistry::Register<BehaviorTreeOwner>("BehaviorTreeOwner");
    AssetRegistry::NameFileAsset(typeid(BehaviorTreeAsset), "story tree");
}

} // namespace Platform::BehaviorTree
