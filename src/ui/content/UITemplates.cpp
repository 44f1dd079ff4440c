#include "ui/content/UITemplates.h"

#include "core/PathData.h"
#include "ui/UIControlSystem.h"
#include "ui/UISystem.h"
#include "ui/floating/UITipHint.h"
#include "ui/floating/UITipImage.h"
#include "ui/screens/UIFormBag.h"
#include "ui/screens/UIFormEndGame.h"
#include "ui/screens/UIFormEye.h"
#include "ui/screens/UIFormEyeVignette.h"
#include "ui/screens/UIFormPlot.h"
#include "ui/screens/UIFormStartMenu.h"

namespace Kestrel::UI {
namespace {

// An entry whose root must carry a `Root`.
template <class Root>
UITemplate Opened(std::string name, UITemplateKind kind, UICSLayer layer, std::string purpose) {
    return UITemplate{std::move(name),
                      kind,
                      layer,
                      UISystem::UIName<Root>(),
                      [](const Platform::GameObject& root) { return root.GetComponent<Root>() != nullptr; },
                      std::move(purpose)};
}

} // namespace

std::string UITemplate::Path() const {
    return PathData::_UI::GetPath(name);
}

const std::vector<UITemplate>& UITemplates::OpenedByPath() {
    using Kind = UITemplateKind;
    static const std::vector<UITemplate> templates{
        Opened<UIControlSystem>(UISystem::UIName<UIControlSystem>(), Kind::LayerCanvas, UICSLayer::LayerNone,
                                "the layer canvas, which every screen of the game is shown in"),
        Opened<UIFormStartMenu>(UISystem::FormName<UIFormStartMenu>(), Kind::Form, UICSLayer::LayerFloating,
                                "the start menu"),
        Opened<UIFormBag>(UISystem::FormName<UIFormBag>(), Kind::Form, UICSLayer::LayerFloating, "the bag"),
        Opened<UIFormPlot>(UISystem::FormName<UIFormPlot>(), Kind::Form, UICSLayer::LayerFloating,
                           "the plot screen, which shows every plot of the story"),
        Opened<UIFormEye>(UISystem::FormName<UIFormEye>(), Kind::Form, UICSLayer::LayerCursor,
                          "the eyes opening at the story's start"),
        Opened<UIFormEyeVignette>(UISystem::FormName<UIFormEyeVignette>(), Kind::Form, UICSLayer::LayerCursor,
                                  "the red flash of the story"),
        Opened<UIFormEndGame>(UISystem::FormName<UIFormEndGame>(), Kind::Form, UICSLayer::LayerCursor,
                              "the result screen at the game's end"),
        Opened<Floating::UITipHint>(UISystem::TipName<Floating::UITip>(), Kind::Tip, UICSLayer::LayerFloating,
                                    "the text tip of a tap on a room object"),
        Opened<Floating::UITipImage>(UISystem::TipName<Floating::UITipImage>(), Kind::Tip,
                                     UICSLayer::LayerFloating, "the picture tip of an item"),
    };
    return templates;
}

} // namespace Kestrel::UI
