#include "core/GameSystem.h"
#include "game/ComposeGame.h"
#include "level/BagSystem.h"
#include "platform/content/Resources.h"
#include "platform/host/HeadlessHost.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Screen.h"
#include "ui/UISystem.h"
#include "ui/screens/UIFormEye.h"
#include "ui/screens/UIFormPlot.h"

#include <benchmark/benchmark.h>

#include <memory>

// The game's busiest frame, headless and without drawing: the bedroom, the bag with four items,
// a plot typing and the eye overlay opening, all at once.

namespace {

using namespace Kestrel;

void BusiestFrame(benchmark::State& state) {
    Platform::Log::SetConsoleEnabled(false);
    Platform::Screen::SetSize(1080, 1920);
    auto host = std::make_unique<Platform::HeadlessHost>();
    Platform::Resources::SetRoot(KESTREL_CONTENT);
    ComposeGame(GameOpening::Room);
    if (!LoadFirstScene()) {
        state.SkipWithError("the first scene did not load");
        return;
    }
    host->Frames(2);
    GameSystem::StartGame();
    OpenBag();
    for (const char* item : {"钥匙", "纸条", "照片", "日记"})
        BagSystem::AddItem(item, false);
    // Long plays, so that every timed frame still types and opens.
    UI::UIFormPlot* plot = UI::UISystem::GetUIForm<UI::UIFormPlot>(UI::UICSLayer::LayerFloating);
    UI::UIFormEye* eye = UI::UIFormEye::PlayOpenFromUISystem(3600);
    if (!plot || !eye) {
        state.SkipWithError("the plot or eye screen did not open");
        return;
    }
    plot->Play("醒来");
    host->Frames(2);
    for (auto _ : state)
        host->Step();
}
BENCHMARK(BusiestFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
