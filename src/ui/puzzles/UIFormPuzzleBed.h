#pragma once

#include "ui/UICSLayer.h"
#include "ui/puzzles/UIFormPuzzleCloseUp.h"

namespace Kestrel::UI {

// The bed close-up: what it shows and offers is template content.
class UIFormPuzzleBed : public UIFormPuzzleCloseUp {
public:
    static UIFormPuzzleBed* CreateFromUISystem(UICSLayer layer);
};

} // namespace Kestrel::UI
