#include "ui/UIContent.h"

#include "level/LevelTips.h"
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
#include "ui/screens/HintTip.h"
#include "ui/screens/PlotScreen.h"
#include "ui/screens/StoryScreenOpeners.h"
#include "ui/screens/UIEndGameCountdownState.h"
#include "ui/screens/UIFormBag.h"
#include "ui/screens/UIFormBagItem.h"
#include "ui/screens/UIFormEndGame.h"
#include "ui/screens/UIFormEye.h"
#include "ui/screens/UIFormEyeVignette.h"
#include "ui/screens/UIFormLevel.h"
#include "ui/screens/UIFormLevel001.h"
#include "ui/screens/UIFormPlot.h"
#include "ui/screens/UIFormPlotItem.h"
#include "ui/screens/UIFormStartMenu.h"

namespace Kestrel::UI {
namespace {

bool PlayOnPlotScreen(const std::shared_ptr<Data::DataPlot>& plot, UICSLayer layer) {
    UIFormPlot* screen = UISystem::GetUIForm<UIFormPlot>(layer);
    if (!screen)
        return false;
    screen->Play(plot);
    return true;
}

} // namespace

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
}

} // namespace Kestrel::UI
