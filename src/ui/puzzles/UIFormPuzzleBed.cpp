#include "ui/puzzles/UIFormPuzzleBed.h"

#include "ui/UISystem.h"

namespace Kestrel::UI {

UIFormPuzzleBed* UIFormPuzzleBed::CreateFromUISystem(UICSLayer layer) {
    return UISystem::GetUIPuzzle<UIFormPuzzleBed>(layer);
}

} // namespace Kestrel::UI
