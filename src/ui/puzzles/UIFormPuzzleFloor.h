#pragma once

#include "ui/UICSLayer.h"
#include "ui/puzzles/UIFormPuzzleCloseUp.h"

namespace Kestrel::UI {

// The floor close-up: what it shows and offers is template content.
class UIFormPuzzleFloor : public UIFormPuzzleCloseUp {
public:
    static UIFormPuzzleFloor* CreateFromUISystem(UICSLayer layer);
};

} // namespace Kestrel::UI
