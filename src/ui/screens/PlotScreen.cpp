#include "ui/screens/PlotScreen.h"

#include "platform/runtime/Log.h"

namespace Kestrel::UI {

void PlotScreen::Play(const std::shared_ptr<Data::DataPlot>& plot, UICSLayer layer) {
    if (!plot)
        return;
    if (!play) {
        Platform::Log::Warning("no plot screen UI/Form/UIFormPlot, so the plot is not played: " + plot->ID);
        return;
    }
    if (!play(plot, layer))
        Platform::Log::Warning(
            "the plot screen UI/Form/UIFormPlot cannot be opened, so the plot is not played: " + plot->ID);
}

} // namespace Kestrel::UI
