#pragma once

#include "core/KeptStatic.h"
#include "data/DataPlot.h"
#include "ui/UICSLayer.h"

#include <functional>
#include <memory>

namespace Kestrel::UI {

// Starts a plot on the plot screen ("UI/Form/UIFormPlot") for the screens that open one from a
// tap. The plot screen's kind sets `play` when it is registered; until then a plot to play is
// skipped with a warning.
class PlotScreen {
public:
    // Shows the plot on the plot screen fetched on `layer`; false when no screen could be had.
    inline static RunState<std::function<bool(const std::shared_ptr<Data::DataPlot>& plot, UICSLayer layer)>>
        play;

    static void Play(const std::shared_ptr<Data::DataPlot>& plot, UICSLayer layer);
};

} // namespace Kestrel::UI
