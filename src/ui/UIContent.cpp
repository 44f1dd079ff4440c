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
#include "ui/screens/StoryScreenOpeners.h"
#include "ui/screens/UIFormEye.h"
#include "ui/screens/UIFormEyeVignette.h"
#include "ui/screens/UIFormPlot.h"
#include "ui/screens/UIFormPlotItem.h"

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
    ComponentRegistry::Register<UIFormPlot>("UIFormPlot");
    ComponentRegistry::Register<UIFormPlotItem>("UIFormPlotItem");
    ComponentRegistry::Register<UIFormEye>("UIFormEye");
    ComponentRegistry::Register<UIFormEyeVignette>("UIFormEyeVignette");
    UISystem::RegisterScreens();
    RegisterStoryScreenOpeners();
}

} // namespace Kestrel::UI
