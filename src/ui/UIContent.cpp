#include "ui/UIContent.h"

#include "platform/content/ComponentRegistry.h"
#include "ui/UIControlSystem.h"
#include "ui/UIStateControl.h"
#include "ui/UISystem.h"
#include "ui/floating/UIFloatingDialogue.h"
#include "ui/floating/UIFloatingHint.h"
#include "ui/floating/UIFloatingOperation.h"
#include "ui/floating/UIFloatingText.h"
#include "ui/floating/UITipHint.h"
#include "ui/floating/UITipImage.h"
#include "ui/puzzles/PuzzleContent.h"

namespace Kestrel::UI {

void RegisterUIContent() {
    using Platform::ComponentRegistry;
    ComponentRegistry::Register<UISystem>("UISystem");
    ComponentRegistry::Register<UIControlSystem>("UIControlSystem");
    ComponentRegistry::Register<UIStateControl>("UIStateControl");
    ComponentRegistry::Register<Floating::UITipHint>("UITipHint");
    ComponentRegistry::Register<Floating::UITipImage>("UITipImage");
    ComponentRegistry::Register<Floating::UIFloatingHint>("UIFloatingHint");
    ComponentRegistry::Register<Floating::UIFloatingText>("UIFloatingText");
    ComponentRegistry::Register<Floating::UIFloatingDialogue>("UIFloatingDialogue");
    ComponentRegistry::Register<Floating::UIFloatingOperation>("UIFloatingOperation");
    RegisterPuzzleContent();
    UISystem::RegisterScreens();
}

} // namespace Kestrel::UI
