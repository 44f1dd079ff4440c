#include "ui/UIContent.h"

#include "level/LevelTips.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/OperationRegistry.h"
#include "ui/UIControlSystem.h"
#include "ui/UIKeyboardMenu.h"
#include "ui/UIServices.h"
#include "ui/UISettingsStyle.h"
#include "ui/UIStateControl.h"
#include "ui/UISystem.h"
#include "ui/floating/UIFloatingDialogue.h"
#include "ui/floating/UIFloatingHint.h"
#include "ui/floating/UIFloatingOperation.h"
#include "ui/floating/UIFloatingText.h"
#include "ui/floating/UITipHint.h"
#include "ui/floating/UITipImage.h"
#include "ui/puzzles/PuzzleContent.h"
#include "ui/screens/EyeLidEffect.h"
#include "ui/screens/HintTip.h"
#include "ui/screens/PlotScreen.h"
#include "ui/screens/StoryScreenOpeners.h"
#include "ui/screens/UIEndGameCountdownState.h"
#include "ui/screens/UIFormBag.h"
#include "ui/screens/UIFormBagItem.h"
#include "ui/screens/UIFormEndGame.h"
#include "ui/screens/UIFormEye.h"
#include "ui/screens/UIFormEyeVignette.h"
#include "ui/screens/UIFormHint.h"
#include "ui/screens/UIFormLevel.h"
#include "ui/screens/UIFormLevel001.h"
#include "ui/screens/UIFormPause.h"
#include "ui/screens/UIFormPlot.h"
#include "ui/screens/UIFormPlotItem.h"
#include "ui/screens/UIFormSettings.h"
#include "ui/screens/UIFormStartMenu.h"
#include "ui/screens/UILongPress.h"
#include "ui/screens/UIRevealHold.h"
#include "ui/screens/UIRoomControl.h"

namespace Kestrel::UI {
namespace {

using Platform::ComponentRegistry;

bool PlayOnPlotScreen(const std::shared_ptr<Data::DataPlot>& plot, UICSLayer layer) {
    UIFormPlot* screen = UISystem::GetUIForm<UIFormPlot>(layer);
    if (!screen)
        return false;
    screen->Play(plot);
    return true;
}

// A button's click opens the screen: designers call these without a target.
void RegisterOpener(const std::string& component, const std::string& method, void (*open)()) {
    Platform::OperationRegistry::Register(Platform::Operation{
        component, method, Platform::ArgumentKind::None, Platform::OperationTarget::Static,
        [open](Platform::Object*, const Platform::CallArgument&) { open(); }});
}

// The hint card, the pause and the settings: the room's and the menus' own screens.
void RegisterPlayerScreens() {
    ComponentRegistry::Register<UIFormHint>("UIFormHint");
    ComponentRegistry::Register<UIFormPause>("UIFormPause");
    ComponentRegistry::Register<UIFormSettings>("UIFormSettings");
    ComponentRegistry::Register<UIKeyboardMenu>("UIKeyboardMenu");
    ComponentRegistry::Register<UIRoomControl>("UIRoomControl");
    ComponentRegistry::Register<UIRevealHold>("UIRevealHold");
    ComponentRegistry::Register<UILongPress>("UILongPress");
    ComponentRegistry::Register<UISettingsStyle>("UISettingsStyle");
    RegisterOpener("UIFormHint", "Open", [] { UIFormHint::Open(); });
    RegisterOpener("UIFormPause", "PauseGame", [] { UIFormPause::PauseGame(); });
    RegisterOpener("UIFormSettings", "Open", [] { UIFormSettings::Open(); });
    UISystem::RegisterScreen("Form/UIFormHint", [] { UIFormHint::Open(); });
    UISystem::RegisterScreen("Form/UIFormPause", [] { UIFormPause::PauseGame(); });
    UISystem::RegisterScreen("Form/UIFormSettings", [] { UIFormSettings::Open(); });
    // Escape on the bare room pauses, as the room's pause button does.
    UIServices::bareRoomBack = [] { UIFormPause::PauseGame(); };
}

} // namespace

void RegisterUIContent() {
    EyeLidEffect::Register();
    ComponentRegistry::Register<UISystem>("UISystem");
    ComponentRegistry::Register<UIControlSystem>("UIControlSystem");
    ComponentRegistry::Register<UIStateControl>("UIStateControl");
    ComponentRegistry::Register<Floating::UITipHint>("UITipHint");
    ComponentRegistry::Register<Floating::UITipImage>("UITipImage");
    ComponentRegistry::Register<Floating::UIFloatingHint>("UIFloatingHint");
    ComponentRegistry::Register<Floating::UIFloatingText>("UIFloatingText");
    ComponentRegistry::Register<Floating::UIFloatingDialogue>("UIFloatingDialogue");
    ComponentRegistry::Register<Floating::UIFloatingOperation>("UIFloatingOperation");
    ComponentRegistry::Register<UIFormPlot>("UIFormPlot");
    ComponentRegistry::Register<UIFormPlotItem>("UIFormPlotItem");
    ComponentRegistry::Register<UIFormEye>("UIFormEye");
    ComponentRegistry::Register<UIFormEyeVignette>("UIFormEyeVignette");
    RegisterPuzzleContent();
    ComponentRegistry::Register<UIFormBag>("UIFormBag");
    ComponentRegistry::Register<UIFormBagItem>("UIFormBagItem");
    ComponentRegistry::Register<UIEndGameCountdownState>("UIEndGameCountdownState");
    ComponentRegistry::Register<UIFormEndGame>("UIFormEndGame");
    ComponentRegistry::Register<UIFormStartMenu>("UIFormStartMenu");
    ComponentRegistry::Register<UIFormLevel>("UIFormLevel");
    ComponentRegistry::Register<UIFormLevel001>("UIFormLevel001");
    // Room components below this layer show their fail tips as text tips.
    LevelTips::showHint = [](const std::string& text) {
        ShowHintTip(text, UICSLayer::LayerFloating, Floating::UIFloatTFType::Center);
    };
    // The bag opens its plots on the plot screen.
    PlotScreen::play = &PlayOnPlotScreen;
    UISystem::RegisterScreens();
    RegisterStoryScreenOpeners();
    RegisterPlayerScreens();
}

} // namespace Kestrel::UI
