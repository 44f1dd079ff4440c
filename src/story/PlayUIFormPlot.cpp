#include "story/PlayUIFormPlot.h"

#include "core/GameSystem.h"
#include "data/DataSystem.h"
#include "platform/runtime/Log.h"
#include "ui/UISystem.h"
#include "ui/screens/UIFormPlot.h"

namespace Kestrel::BehaviorTree {

using Platform::BehaviorTree::Status;

void PlayUIFormPlot::Fields(Platform::FieldVisitor& v) {
    v.Field("plotData", plotData);
    v.Field("plotId", plotId);
    v.Field("failWhenPlotMissing", failWhenPlotMissing);
    v.Field("stopGameWhilePlaying", stopGameWhilePlaying);
    v.Field("startGameWhenComplete", startGameWhenComplete);
    v.Field("closePlotOnAbort", closePlotOnAbort);
    v.Field("layer", layer);
}

void PlayUIFormPlot::OnStart() {
    form.Reset();
    failed = false;
    finished = false;
    gameStartedAfterPlot = false;
    const std::string id = plotId.Get();
    const std::shared_ptr<Data::DataPlot> plot = plotData ? plotData : DataSystem::GetPlot(id);
    if (!plot && failWhenPlotMissing.Get())
        return Fail("PlayUIFormPlot failed: plot data is missing.");
    if (!UI::UISystem::IsInitialized())
        return Fail("PlayUIFormPlot failed: UISystem is not initialized.");
    if (stopGameWhilePlaying.Get() && GameSystem::IsInitialized())
        GameSystem::StopGame();
    UI::UIFormPlot* screen = UI::UISystem::GetUIForm<UI::UIFormPlot>(layer);
    if (!screen)
        return Fail("PlayUIFormPlot failed: UIFormPlot could not be created.");
    form = screen;
    // Without a record the screen looks the id up itself and, finding nothing, closes at once.
    if (plot)
        screen->Play(plot);
    else
        screen->Play(id);
}

void PlayUIFormPlot::Fail(const char* warning) {
    failed = true;
    Platform::Log::Warning(warning);
}

UI::UIFormPlot* PlayUIFormPlot::ShownForm() const {
    UI::UIFormPlot* screen = form.Get();
    return screen && screen->gameObject()->ActiveInHierarchy() ? screen : nullptr;
}

Status PlayUIFormPlot::OnUpdate() {
    if (failed)
        return Status::Failure;
    if (!finished) {
        if (ShownForm())
            return Status::Running;
        finished = true;
    }
    if (startGameWhenComplete.Get() && !gameStartedAfterPlot && GameSystem::IsInitialized()) {
        GameSystem::StartGame();
        gameStartedAfterPlot = true;
    }
    return Status::Success;
}

void PlayUIFormPlot::OnEnd(Platform::BehaviorTree::Ending) {
    // A screen already back in the pool is not closed again.
    if (!finished && closePlotOnAbort.Get())
        if (UI::UIFormPlot* screen = ShownForm())
            screen->OnClose();
    form.Reset();
}

} // namespace Kestrel::BehaviorTree
