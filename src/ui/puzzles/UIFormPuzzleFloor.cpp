#include "ui/puzzles/UIFormPuzzleFloor.h"

#include "ui/UISystem.h"

namespace Kestrel::UI {

UIFormPuzzleFloor* UIFormPuzzleFloor::CreateFromUISystem(UICSLayer layer) {
    return UISystem::GetUIPuzzle<UIFormPuzzleFloor>(layer);
}

} // namespace Kestrel::UI
