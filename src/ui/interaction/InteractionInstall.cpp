#include "ui/interaction/InteractionInstall.h"

#include "platform/content/ContentFormatter.h"
#include "platform/content/ContentIssues.h"
#include "platform/content/ContentWriter.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneLoader.h"
#include "platform/content/Template.h"
#include "platform/runtime/GameObject.h"
#include "ui/interaction/UIInteractionInstaller.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace Kestrel::Tool {
namespace {

using Operation = std::function<void(UIInteractionInstaller&)>;

const std::vector<std::pair<std::string, Operation>>& Operations() {
    using I = UIInteractionInstaller;
    static const std::vector<std::pair<std::string, Operation>> operations{
        {"InstallBaseInteraction", [](I& i) { i.InstallBaseInteraction(); }},
        {"InstallClickTip", [](I& i) { i.InstallClickTip(); }},
        {"InstallPasswordDoorPuzzle", [](I& i) { i.InstallPasswordDoorPuzzle(); }},
        {"InstallWindowsPuzzle", [](I& i) { i.InstallWindowsPuzzle(); }},
        {"InstallFloorPuzzle", [](I& i) { i.InstallFloorPuzzle(); }},
        {"InstallDeskPuzzle", [](I& i) { i.InstallDeskPuzzle(); }},
        {"InstallBedPuzzle", [](I& i) { i.InstallBedPuzzle(); }},
        {"InstallItemPickup", [](I& i) { i.InstallItemPickup(); }},
        {"InstallItemUseTarget", [](I& i) { i.InstallItemUseTarget(); }},
        {"InstallGlobalBoolToggle", [](I& i) { i.InstallGlobalBoolToggle(); }},
        {"InstallInteractionAudio", [](I& i) { i.InstallInteractionAudio(); }},
        {"AddHitImage", [](I& i) { i.AddHitImage(); }},
        {"AddSelectionGroupToParent", [](I& i) { i.AddSelectionGroupToParent(); }},
        {"CheckInteractionObject", [](I& i) { i.CheckInteractionObject(); }},
    };
    return operations;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// The object at `path` below one of `roots`, the path starting with the root's name. A name
// that several siblings share on the way is refused with the place, never guessed at.
Platform::Result<Platform::GameObject*>
FindObject(const std::vector<std::unique_ptr<Platform::GameObject>>& roots, std::string_view path,
           const std::string& file) {
    Platform::GameObject* object = nullptr;
    std::string walked;
    for (std::size_t from = 0; from <= path.size();) {
        const std::size_t slash = std::min(path.find('/', from), path.size());
        const std::string_view name = path.substr(from, slash - from);
        std::vector<Platform::GameObject*> named;
        if (!object) {
            for (const auto& root : roots)
                if (root->Name() == name)
                    named.push_back(root.get());
        } else {
            for (std::size_t i = 0; i < object->ChildCount(); ++i)
                if (object->Child(i)->Name() == name)
                    named.push_back(object->Child(i));
        }
        if (!walked.empty())
            walked += '/';
        walked += name;
        if (named.empty())
            return Platform::Failure{"no object \"" + std::string(path) + "\" in " + file};
        if (named.size() > 1)
            return Platform::Failure{"the path \"" + std::string(path) +
                                     "\" is ambiguous: " + std::to_string(named.size()) + " objects of " +
                                     file + " are at \"" + walked +
                                     "\"; rename them so that each has a name of its own among its siblings"};
        object = named.front();
        from = slash + 1;
    }
    return object;
}

} // namespace

std::vector<std::string> InteractionInstall::OperationNames() {
    std::vector<std::string> names;
    for (const auto& [name, operation] : Operations())
        names.push_back(name);
    return names;
}

Platform::Result<InstallOutcome> InteractionInstall::Run(std::string_view operation, std::string_view file,
                                                         std::string_view objectPath) {
    const auto found = std::find_if(Operations().begin(), Operations().end(),
                                    [&](const auto& entry) { return entry.first == operation; });
    if (found == Operations().end())
        return Platform::Failure{"unknown operation \"" + std::string(operation) +
                                 "\"; the operations: " + Joined(OperationNames())};
    std::string path(file);
    if (path.ends_with(".json"))
        path.resize(path.size() - 5);
    const bool isScene = path.starts_with("Scenes/");

    std::vector<std::unique_ptr<Platform::GameObject>> roots;
    Platform::ContentIssueCollector collector;
    // Read anew, so that every problem of the file and of what it uses is seen.
    Platform::Resources::Unload();
    if (isScene) {
        auto read = Platform::SceneLoader::ReadDetached(path);
        if (!read)
            return Platform::Failure{read.error()};
        roots = std::move(*read);
    } else {
        const auto loaded = Platform::Resources::Load<Platform::Template>(path);
        if (!loaded || !loaded->Root())
            return Platform::Failure{"no template or scene " + path + " in " +
                                     Platform::Resources::Root().string()};
        roots.push_back(Platform::Resources::Clone(*loaded->Root()));
    }
    if (const auto issues = collector.Issues(); !issues.empty())
        return Platform::Failure{path + ".json: loading it reports " + std::to_string(issues.size()) +
                                 (issues.size() == 1 ? " problem: " : " problems, the first: ") +
                                 issues.front().Text()};
    const Platform::Result<Platform::GameObject*> object = FindObject(roots, objectPath, path + ".json");
    if (!object)
        return Platform::Failure{object.error()};

    InstallOutcome outcome;
    Platform::LogCapture log;
    auto* installer = (*object)->AddComponent<UIInteractionInstaller>();
    found->second(*installer);
    outcome.messages = log.Entries();
    const bool changed = installer->IsDirty();
    Platform::Object::Destroy(installer);
    if (!changed)
        return outcome;

    std::vector<const Platform::GameObject*> written;
    for (const auto& root : roots)
        written.push_back(root.get());
    const Platform::Result<std::string> text = isScene
                                                   ? Platform::ContentWriter::WriteScene(written)
                                                   : Platform::ContentWriter::WriteTemplate(*roots.front());
    if (!text)
        return Platform::Failure{path + ".json cannot be written: " + text.error()};
    if (const Platform::Result<> replaced = Platform::ContentFormatter::Replace(path, *text); !replaced)
        return Platform::Failure{path + ".json: " + replaced.error()};
    // What was loaded before is not the file any more.
    Platform::Resources::Unload();
    outcome.written = true;
    return outcome;
}

} // namespace Kestrel::Tool
