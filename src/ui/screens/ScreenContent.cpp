#include "ui/screens/ScreenContent.h"

#include "level/LevelTips.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/OperationRegistry.h"
#include "platform/runtime/Runtime.h"
#include "ui/UIServices.h"
#include "ui/UISystem.h"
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
#include "ui/screens/UIInteractionPickupPlotControl.h"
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
    ComponentRegistry::Register<UIRoomControl>("UIRoomControl");
    ComponentRegistry::Register<UIRevealHold>("UIRevealHold");
    ComponentRegistry::Register<UILongPress>("UILongPress");
    RegisterOpener("UIFormHint", "Open", [] { UIFormHint::Open(); });
    RegisterOpener("UIFormPause", "PauseGame", [] { UIFormPause::PauseGame(); });
    RegisterOpener("UIFormSettings", "Open", [] { UIFormSettings::Open(); });
    UISystem::RegisterScreen("Form/UIFormHint", [] { UIFormHint::Open(); });
    UISystem::RegisterScreen("Form/UIFormPause", [] { UIFormPause::PauseGame(); });
    UISystem::RegisterScreen("Form/UIFormSettings", [] { UIFormSettings::Open(); });
    // Escape on the bare room pauses, as the room's pause button does.
    UIServices::bareRoomBack = [] { UIFormPause::PauseGame(); };
}

// The door ends the room's countdown, which lives in another tree than the door's screen.
void RegisterCountdown() {
    ComponentRegistry::Register<UIEndGameCountdownState>("UIEndGameCountdownState");
    Platform::OperationRegistry::Register(Platform::Operation{
        "UIEndGameCountdownState", "ExitAllStates", Platform::ArgumentKind::None,
        Platform::OperationTarget::Static, [](Platform::Object*, const Platform::CallArgument&) {
            for (UIEndGameCountdownState* countdown :
                 Platform::Runtime::Current().FindObjectsOfType<UIEndGameCountdownState>())
                countdown->ExitState();
        }});
}

} // namespace

void RegisterScreenContent() {
    EyeLidEffect::Register();
    ComponentRegistry::Register<UIFormPlot>("UIFormPlot");
    ComponentRegistry::Register<UIFormPlotItem>("UIFormPlotItem");
    ComponentRegistry::Register<UIFormEye>("UIFormEye");
    ComponentRegistry::Register<UIFormEyeVignette>("UIFormEyeVignette");
    ComponentRegistry::Register<UIFormBag>("UIFormBag");
    ComponentRegistry::Register<UIFormBagItem>("UIFormBagItem");
    ComponentRegistry::Register<UIFormEndGame>("UIFormEndGame");
    ComponentRegistry::Register<UIFormStartMenu>("UIFormStartMenu");
    ComponentRegistry::Register<UIFormLevel>("UIFormLevel");
    ComponentRegistry::Register<UIFormLevel001>("UIFormLevel001");
    ComponentRegistry::Register<UIInteractionPickupPlotControl>("UIInteractionPickupPlotControl");
    RegisterCountdown();
    // Room components below this layer show their fail tips as text tips.
    LevelTips::showHint = [](const std::string& text) {
        ShowHintTip(text, UICSLayer::LayerFloating, Floating::UIFloatTFType::Center);
    };
    // The bag opens its plots on the plot screen.
    PlotScreen::play = &PlayOnPlotScreen;
    RegisterStoryScreenOpeners();
    RegisterPlayerScreens();
}

} // namespace Kestrel::UI
