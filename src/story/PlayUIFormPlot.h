#pragma once

#include "data/DataPlot.h"
#include "platform/behavior/ActionNode.h"
#include "platform/behavior/Shared.h"
#include "platform/runtime/Ref.h"
#include "ui/UICSLayer.h"

#include <limits>
#include <memory>
#include <string>

namespace Kestrel::UI {
class UIFormPlot;
} // namespace Kestrel::UI

namespace Kestrel::BehaviorTree {

// Tells a plot on the plot screen and runs until the screen has closed. The game stands still
// while the plot is told and goes on afterwards, unless the node is told otherwise.
class PlayUIFormPlot final : public Platform::BehaviorTree::ActionNode {
public:
    std::shared_ptr<Data::DataPlot> plotData;
    // Used when plotData is none.
    Platform::BehaviorTree::Shared<std::string> plotId{std::string()};
    Platform::BehaviorTree::Shared<bool> failWhenPlotMissing{true};
    Platform::BehaviorTree::Shared<bool> stopGameWhilePlaying{true};
    Platform::BehaviorTree::Shared<bool> startGameWhenComplete{true};
    // Off: a tree that aborts the node leaves the plot to play on.
    Platform::BehaviorTree::Shared<bool> closePlotOnAbort{false};
    UI::UICSLayer layer = UI::UICSLayer::LayerFloating;

    void Fields(Platform::FieldVisitor& v) override;
    // What it waits for changes only in frames, which run anyway around such a change.
    double WakeTime() const override { return std::numeric_limits<double>::infinity(); }

protected:
    void OnStart() override;
    Platform::BehaviorTree::Status OnUpdate() override;
    void OnEnd(Platform::BehaviorTree::Ending) override;

private:
    void Fail(const char* warning);
    // The plot screen of this run, while it shows.
    UI::UIFormPlot* ShownForm() const;

    Platform::Ref<UI::UIFormPlot> form;
    bool failed = false;
    bool finished = false;
    bool gameStartedAfterPlot = false;
};

} // namespace Kestrel::BehaviorTree
