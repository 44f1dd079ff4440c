#include "ui/puzzles/PuzzleContent.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/OperationRegistry.h"
#include "platform/runtime/Runtime.h"
#include "ui/puzzles/UIFormPuzzleBed.h"
#include "ui/puzzles/UIFormPuzzleDesk.h"
#include "ui/puzzles/UIFormPuzzleFloor.h"
#include "ui/puzzles/UIFormPuzzlePasswordDoor.h"
#include "ui/puzzles/UIFormPuzzlePasswordDoorItem.h"
#include "ui/puzzles/UIFormPuzzleWindows.h"
#include "ui/screens/UIEndGameCountdownState.h"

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
    Platform::ComponentRegistry::Register<UIFormPuzzlePasswordDoor>("UIFormPuzzlePasswordDoor");
    Platform::ComponentRegistry::Register<UIFormPuzzlePasswordDoorItem>("UIFormPuzzlePasswordDoorItem");
    RegisterCloseUp<UIFormPuzzleDesk>("UIFormPuzzleDesk");
    RegisterCloseUp<UIFormPuzzleWindows>("UIFormPuzzleWindows");
    RegisterCloseUp<UIFormPuzzleBed>("UIFormPuzzleBed");
    RegisterCloseUp<UIFormPuzzleFloor>("UIFormPuzzleFloor");
    Platform::ContentCheck::RegisterComponentCheck<UIFormPuzzlePasswordDoor>(&CheckDoor);
    // The door ends the room's countdown, which lives in another tree than the door's screen.
    Platform::OperationRegistry::Register(Platform::Operation{
        "UIEndGameCountdownState", "ExitAllStates", Platform::ArgumentKind::None,
        Platform::OperationTarget::Static, [](Platform::Object*, const Platform::CallArgument&) {
            for (UIEndGameCountdownState* countdown :
                 Platform::Runtime::Current().FindObjectsOfType<UIEndGameCountdownState>())
                countdown->ExitState();
        }});
}

} // namespace Kestrel::UI
