#include "ui/puzzles/PuzzleContent.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentCheck.h"
#include "ui/puzzles/UIFormPuzzleBed.h"
#include "ui/puzzles/UIFormPuzzleDesk.h"
#include "ui/puzzles/UIFormPuzzleFloor.h"
#include "ui/puzzles/UIFormPuzzlePasswordDoor.h"
#include "ui/puzzles/UIFormPuzzlePasswordDoorItem.h"

#include <algorithm>

namespace Kestrel::UI {
namespace {

template <class T> void RegisterCloseUp(const std::string& name) {
    Platform::ComponentRegistry::Register<T>(name);
    UIFormPuzzleCloseUp::RegisterOperations(name);
}

void CheckDoor(const UIFormPuzzlePasswordDoor& door, const Platform::ComponentCheckSite& site) {
    const auto& plots = door.prerequisiteFailedPlots;
    for (std::size_t i = 0; i < plots.size(); ++i)
        if (!plots[i])
            site.Report("prerequisiteFailedPlots[" + std::to_string(i) +
                        "] is empty: the wrong code that reaches it ends the game at once");
    const std::string& code = door.correctPassword;
    if (code.empty())
        site.Report("correctPassword is empty: a tap on the door opens it without any code");
    else if (!std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
        site.Report("correctPassword \"" + code + "\" holds more than digits: the keypad cannot type it");
    else if (code.size() > static_cast<std::size_t>(std::max(door.maxPasswordLength, 1)))
        site.Report("correctPassword \"" + code + "\" is longer than maxPasswordLength: it is never reached");
}

} // namespace

void RegisterPuzzleContent() {
    Platform::ComponentRegistry::Register<UIFormPuzzlePasswordDoor>("UIFormPuzzlePasswordDoor");
    Platform::ComponentRegistry::Register<UIFormPuzzlePasswordDoorItem>("UIFormPuzzlePasswordDoorItem");
    RegisterCloseUp<UIFormPuzzleDesk>("UIFormPuzzleDesk");
    RegisterCloseUp<UIFormPuzzleBed>("UIFormPuzzleBed");
    RegisterCloseUp<UIFormPuzzleFloor>("UIFormPuzzleFloor");
    Platform::ContentCheck::RegisterComponentCheck<UIFormPuzzlePasswordDoor>(&CheckDoor);
}

} // namespace Kestrel::UI
