#include "ui/content/UIContent.h"

#include "platform/content/ComponentRegistry.h"
#include "ui/UIControlSystem.h"
#include "ui/UIKeyboardMenu.h"
#include "ui/UISettingsStyle.h"
#include "ui/UIStateControl.h"
#include "ui/UISystem.h"
#include "ui/content/UITemplates.h"
#include "ui/floating/FloatingContent.h"
#include "ui/puzzles/PuzzleContent.h"
#include "ui/screens/ScreenContent.h"

namespace Kestrel::UI {
namespace {

// The templates the game opens by path open by name too.
void RegisterOpenedByPath() {
    for (const UITemplate& opened : UITemplates::OpenedByPath()) {
        // The layer canvas is the UI system's own: opening it shows the one built at start-up.
        if (opened.kind == UITemplateKind::LayerCanvas)
            UISystem::RegisterScreen(opened.name, [] {});
        else if (opened.kind == UITemplateKind::Form)
            UISystem::RegisterForm(opened.name, opened.layer);
    }
}

} // namespace

void RegisterUIContent() {
    using Platform::ComponentRegistry;
    ComponentRegistry::Register<UISystem>("UISystem");
    ComponentRegistry::Register<UIControlSystem>("UIControlSystem");
    ComponentRegistry::Register<UIStateControl>("UIStateControl");
    ComponentRegistry::Register<UIKeyboardMenu>("UIKeyboardMenu");
    ComponentRegistry::Register<UISettingsStyle>("UISettingsStyle");
    RegisterOpenedByPath();
    Floating::RegisterFloatingContent();
    RegisterScreenContent();
    RegisterPuzzleContent();
}

} // namespace Kestrel::UI
