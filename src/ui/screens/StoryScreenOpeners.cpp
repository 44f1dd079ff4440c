#include "ui/screens/StoryScreenOpeners.h"

#include "core/PathData.h"
#include "data/DataSystem.h"
#include "platform/content/ScreenRegistry.h"
#include "ui/UISystem.h"
#include "ui/screens/UIFormEye.h"
#include "ui/screens/UIFormEyeVignette.h"
#include "ui/screens/UIFormPlot.h"

#include <functional>
#include <string>

namespace Kestrel::UI {
namespace {

// Replaces the opener of a template that the UI system registered, so that a name without its
// template still reads as unknown.
void ReplaceOpener(const std::string& path, std::function<void()> open) {
    if (Platform::ScreenRegistry::Contains(path))
        Platform::ScreenRegistry::Register(path, [open = std::move(open)] { UISystem::WhenReady(open); });
}

std::shared_ptr<Data::DataPlot> FirstPlot() {
    const DataSystem* data = DataSystem::Instance();
    if (!data || !data->PlotDict || data->PlotDict->empty())
        return nullptr;
    return data->PlotDict->begin()->second;
}

} // namespace

void RegisterStoryScreenOpeners() {
    ReplaceOpener(PathData::_UI::GetPath(UISystem::FormName<UIFormPlot>()), [] {
        if (UIFormPlot* plot = UISystem::GetUIForm<UIFormPlot>(UICSLayer::LayerFloating))
            plot->Play(FirstPlot());
    });
    ReplaceOpener(UIFormEye::ResourcesPath(), [] { UIFormEye::PlayOpenFromUISystem(); });
    ReplaceOpener(UIFormEyeVignette::ResourcesPath(), [] { UIFormEyeVignette::PlayRedFlashFromUISystem(); });
}

} // namespace Kestrel::UI
