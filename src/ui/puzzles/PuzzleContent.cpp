#include "ui/puzzles/PuzzleContent.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentCheck.h"
#include "ui/UISystem.h"
#include "ui/puzzles/UIFormPuzzleBed.h"
#include "ui/puzzles/UIFormPuzzleDesk.h"
#include "ui/puzzles/UIFormPuzzleFloor.h"
#include "ui/puzzles/UIFormPuzzlePasswordDoor.h"
#include "ui/puzzles/UIFormPuzzlePasswordDoorItem.h"
#include "ui/puzzles/UIFormPuzzleWindows.h"

#include <algorithm>

namespace Kestrel::UI {
namespace {

// A puzzle screen opens by name on the floating layer.
template <class T> void RegisterPuzzle() {
    const std::string& name = UISystem::UIName<T>();
    Platform::ComponentRegistry::Register<T>(name);
    UISystem::RegisterForm("Puzzle/" + name, UICSLayer::LayerFloating);
}

template <class T> void RegisterCloseUp() {
    RegisterPuzzle<T>();
    UIFormPuzzleCloseUp::RegisterOperations(UISystem::UIName<T>());
}

void CheckDoor(const UIFormPuzzlePasswordDoor& door, const Platform::ComponentCheckSite& site) {
    const auto& plots = door.prerequisiteFailedPlots;
    for (std::size_t i = 0; i < plots.size(); ++i)
        if (!plots[i])
            site.Report(door, "prerequisiteFailedPlots/" + std::to_string(i),
                        "prerequisiteFailedPlots[" + std::to_string(i) +
                            "] is empty: the wrong code that reaches it ends the game at once");
    const std::string& code = door.correctPassword;
    if (code.empty())
        site.Report(door, "correctPassword",
                    "correctPassword is empty: a tap on the door opens it without any code");
    else if (!std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
        site.Report(door, "correctPassword",
                    "correctPassword \"" + code + "\" holds more than digits: the keypad cannot type it");
    else if (code.size() > static_cast<std::size_t>(std::max(door.maxPasswordLength, 1)))
        site.Report(door, "correctPassword",
                    "correctPassword \"" + code + "\" is longer than maxPasswordLength: it is never reached");
}

} // namespace

void RegisterPuzzleContent() {
    RegisterPuzzle<UIFormPuzzlePasswordDoor>();
    Platform::ComponentRegistry::Register<UIFormPuzzlePasswordDoorItem>("UIFormPuzzlePasswordDoorItem");
    RegisterCloseUp<UIFormPuzzleDesk>();
    RegisterCloseUp<UIFormPuzzleWindows>();
    RegisterCloseUp<UIFormPuzzleBed>();
    RegisterCloseUp<UIFormPuzzleFloor>();
    Platform::ContentCheck::RegisterComponentCheck<UIFormPuzzlePasswordDoor>(&CheckDoor);
}

} // namespace Kestrel::UI
