#include "ui/screens/PlotScreen.h"

#include "platform/runtime/Log.h"

namespace Kestrel::UI {

void PlotScreen::Play(const std::shared_ptr<Data::DataPlot>& plot, UICSLayer layer) {
    if (!plot)
        return;
    if (!play) {
        Platform::Log::Warning("没有剧情界面 UI/Form/UIFormPlot，剧情未播放：" + plot->ID);
        return;
    }
    if (!play(plot, layer))
        Platform::Log::Warning("剧情界面 UI/Form/UIFormPlot 无法打开，剧情未播放：" + plot->ID);
}

} // namespace Kestrel::UI
