#include "game/GameStartCheck.h"

#include "game/ComposeGame.h"
#include "platform/content/ContentIssues.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "ui/content/UITemplates.h"

namespace Kestrel {
namespace {

void Report(const std::string& file, std::string message) {
    Platform::ContentIssues::Report(Platform::ContentIssue{file, "", std::move(message)});
}

// The game starts from its first scene, so a folder without one (empty, foreign, a wrong DIR)
// cannot be the game's. One that is there but refused or broken is reported with its file.
// True when the game can start from it.
bool CheckFirstScene() {
    const std::string& name = FirstSceneName;
    std::string why;
    const auto file = Platform::Resources::Locate(name, why);
    if (file ? file->extension() != ".json" : !Platform::Resources::HasFile(name))
        Report(name + ".json", "no first scene " + name + ": the game starts from this file");
    return file && file->extension() == ".json";
}

void CheckOpenedTemplate(const UI::UITemplate& opened) {
    const std::string path = opened.Path();
    const std::string file = path + ".json";
    std::string why;
    if (!Platform::Resources::Locate(path, why)) {
        // A file that is there but refused is reported with its reason by the folder check.
        if (!Platform::Resources::HasFile(path))
            Report(file, "missing: the game opens this template by its path for " + opened.purpose +
                             ", and without it that is never shown");
        return;
    }
    const auto loaded = Platform::Resources::Load<Platform::Template>(path);
    // A broken file reports its own problems.
    if (loaded && loaded->Root() && !opened.rootHolds(*loaded->Root()))
        Report(file, "the root holds no " + opened.rootComponent + ": the game opens this template for " +
                         opened.purpose + " and refuses it without one");
}

} // namespace

void GameStartCheck::Run() {
    // A folder the game cannot start in is no game's, whatever else it lacks.
    if (!CheckFirstScene())
        return;
    for (const UI::UITemplate& opened : UI::UITemplates::OpenedByPath())
        CheckOpenedTemplate(opened);
}

} // namespace Kestrel
